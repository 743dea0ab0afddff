// The web build in headless Chromium, driven as a phone is, with touches: the menu draws, a touch
// on PLAY enters the AK-47's scene, touches on its trigger fire (the frame changes and the stock
// text falls), so does the space key, a reload of the page keeps the stock, and a browser without
// WebGL is told so. Also reports the load time to the first
// frame and the frame rate under automatic fire (bench/README.md).
//   node tests/web/browser_test.js BUILD/WEB   (NODE_PATH must reach puppeteer-core)
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const folder = path.resolve(process.argv[2] || "build/web");
const chromium = process.env.SLIDELOCK_CHROMIUM || "/usr/bin/chromium";
const width = 1280, height = 720;
// Where the menu and the AK-47's scene put their controls at 1280x720 (docs/screenshots).
const play = { x: 640, y: 585 };
const trigger = { x: 545, y: 321 }; // on the drawn blade
const stockText = ["Canvas/status/Bullet Txt", "Text.text"];

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures++;
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(__dirname, "../../app/web/serve.py"), folder, "0"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    server.on("error", reject);
    server.stdout.on("data", (d) => {
      const m = /at (http:\/\/\S+)/.exec(d.toString());
      if (m) resolve({ server, url: m[1] });
    });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, fn, what, ms = 20000, ...args) {
  try {
    await page.waitForFunction(fn, { timeout: ms, polling: 50 }, ...args);
    return true;
  } catch (e) {
    check(false, `${what} (waited ${ms} ms)`);
    return false;
  }
}

// The canvas's pixels as the screen shows them: a screenshot, decoded by the page itself.
async function pixels(page) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(0, 0, c.width, c.height).data);
  }, png);
}

function stats(px) {
  let lit = 0;
  const colours = new Set();
  for (let i = 0; i < px.length; i += 4) {
    if (px[i] + px[i + 1] + px[i + 2] > 60) lit++;
    colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4);
  }
  return { lit: lit / (px.length / 4), colours: colours.size };
}

function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4)
    if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 30) n++;
  return n;
}

async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })) });
}

async function tap(cdp, p, holdMs = 80) {
  await touch(cdp, "touchStart", [p]);
  await sleep(holdMs);
  await touch(cdp, "touchEnd", []);
}

const read = (page, objectPath, field) =>
  page.evaluate((o, f) => Module.ccall("slidelock_web_read", "string", ["string", "string"], [o, f]), objectPath, field);

const stockOf = (text) => { const m = /(-?\d+)\s*$/.exec(text || ""); return m ? Number(m[1]) : NaN; };

async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: true, isMobile: false });
  page.on("console", (m) => { if (m.type() === "error") console.log("page: " + m.text()); });
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  const started = Date.now();
  await page.goto(url, { waitUntil: "load" });
  const drew = await waitFor(page, () => window.Module && Module.slidelockFrames > 0, "the game draws its first frame");
  const firstFrameMs = drew ? await page.evaluate(() => Module.slidelockFirstFrameAt) : NaN;
  return { page, firstFrameMs, wallMs: Date.now() - started };
}

async function main() {
  const { server, url } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "web-chromium-"));
  process.on("exit", () => {
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  });
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: "new", userDataDir: profile,
    args: ["--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           `--window-size=${width},${height}`] });
  try {
    let { page, firstFrameMs } = await openGame(browser, url);
    console.log(`figure: page load to the first frame of the menu: ${firstFrameMs.toFixed(0)} ms`);
    await sleep(500);
    const menu = stats(await pixels(page));
    check(menu.lit > 0.5 && menu.colours > 50, `the menu draws (lit ${(menu.lit * 100).toFixed(0)} %, ${menu.colours} colours)`);
    const menuStock = stockOf(await read(page, "Canvas/Bullets Txt", "Text.text"));

    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none");
    const soundBefore = await audioState();
    const cdp = await page.target().createCDPSession();
    await tap(cdp, play);
    await sleep(200);
    const soundAfter = await audioState();
    // Headless Chromium lets a page play before any touch whatever the autoplay policy, so this
    // shows that the game's sound is up after the first touch, not that the touch started it.
    check(soundAfter === "running", `the sound runs after the first touch (${soundBefore} before it, ${soundAfter} after)`);
    const entered = await waitFor(page, (o, f) => Module.ccall("slidelock_web_read", "string", ["string", "string"], [o, f]) !== "",
                                  "a touch on PLAY enters the AK-47's scene", 20000, ...stockText);
    if (!entered) throw new Error("no gun scene");
    await sleep(1500); // the scene's start and its loading panel
    const before = await pixels(page);
    const stockBefore = stockOf(await read(page, ...stockText));
    check(Number.isFinite(stockBefore) && stockBefore > 3, `the gun scene shows the stock (${stockBefore})`);

    // Held touches on the trigger: automatic fire, or a shot a touch in single shot.
    for (let i = 0; i < 3; i++) {
      await touch(cdp, "touchStart", [trigger]);
      await sleep(150);
      const during = await pixels(page);
      if (i === 0) check(differing(before, during) > 500, `a touch on the trigger changes the frame (${differing(before, during)} pixels)`);
      await touch(cdp, "touchEnd", []);
      await sleep(350);
    }
    const stockAfter = stockOf(await read(page, ...stockText));
    check(stockAfter < stockBefore, `touches on the trigger spend bullets (stock text ${stockBefore} -> ${stockAfter})`);

    // A desktop browser's keyboard: space held is the fire button held.
    const beforeKey = stockOf(await read(page, ...stockText));
    await page.keyboard.down("Space");
    await sleep(600);
    await page.keyboard.up("Space");
    await sleep(300);
    const afterKey = stockOf(await read(page, ...stockText));
    check(afterKey < beforeKey, `space held fires as the fire button does (stock ${beforeKey} -> ${afterKey})`);

    // Automatic fire held for two seconds: the frame rate the player sees.
    await touch(cdp, "touchStart", [trigger]);
    const f0 = await page.evaluate(() => Module.slidelockFrames), t0 = Date.now();
    await sleep(2000);
    const autoFps = (await page.evaluate(() => Module.slidelockFrames) - f0) / ((Date.now() - t0) / 1000);
    await touch(cdp, "touchEnd", []);
    console.log(`figure: frames per second in the AK-47's scene under fire (headless, software WebGL): ${autoFps.toFixed(1)}`);
    await sleep(1000); // the last write's copy to IndexedDB
    const kept = stockOf(await read(page, ...stockText));

    await page.close();
    ({ page } = await openGame(browser, url));
    await sleep(500);
    const reloaded = stockOf(await read(page, "Canvas/Bullets Txt", "Text.text"));
    check(reloaded === kept && kept !== menuStock, `a reload keeps the stock (menu ${menuStock}, after firing ${kept}, after reload ${reloaded})`);
  } finally {
    await browser.close();
  }
  // A browser without WebGL gets a sentence, not a blank page.
  const bare = await puppeteer.launch({ executablePath: chromium, headless: "new",
                                        args: ["--no-sandbox", "--disable-3d-apis", "--disable-webgl"] });
  try {
    const page = await bare.newPage();
    await page.goto(url, { waitUntil: "load" });
    const { said, loaded } = await page.evaluate(() => ({ said: document.getElementById("status").textContent,
                                                           loaded: !!window.Module }));
    check(/WebGL/.test(said) && !loaded, `without WebGL the page says so and loads no game ("${said}")`);
  } finally {
    await bare.close();
  }
  if (failures) {
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
  console.log("web browser test passed");
  process.exit(0); // the server's pipe would keep node waiting
}

main().catch((e) => { console.error(e); process.exit(1); });
