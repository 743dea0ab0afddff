// The web build in headless Chromium, driven as a phone is, with touches, on a copy of the build
// served from 127.0.0.1 (no request leaves the machine; links the game opens are recorded):
// the menu draws without QUIT, RATE US opens the store's web page, a touch on PLAY enters the
// AK-47's scene, touches on its trigger and the space key fire, the stock is kept across a
// reload even when the browser's IndexedDB is cleared mid-play, the second visit plays with the
// server gone, a changed build replaces the old one on the second reload, a browser that blocks
// storage says so once and plays on, a phone held upright draws nothing behind the rotate notice
// and keeps no canvas pixels, turned sideways it draws on a bounded canvas with finger-sized buttons,
// and a browser without WebGL is told so. Also reports the load time to the first frame and the
// frame rate under automatic fire (bench/README.md).
//   node tests/web/browser_test.js BUILD/WEB   (NODE_PATH must reach puppeteer-core)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const d = require("./page_driver");
const { sleep, touch, tap, read, stockOf } = d;

const built = path.resolve(process.argv[2] || "build/web");
const width = 1280, height = 720;
// Where the menu and the AK-47's scene put their controls at 1280x720 (docs/screenshots).
const play = { x: 640, y: 585 };
const rate = { x: 385, y: 585 };
const trigger = { x: 545, y: 321 }; // on the drawn blade
const stockText = ["Canvas/status/Bullet Txt", "Text.text"];
const gl = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
const menuStockText = ["Canvas/Bullets Txt", "Text.text"];

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures++;
}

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

// The tallest run of the green buttons' colour (PLAY, YES) down column x of a w x h screenshot
// (a column clear of their labels).
function greenHeight(px, w, h, x) {
  let best = 0, run = 0;
  for (let y = 0; y < h; y++) {
    const i = (y * w + x) * 4;
    const green = Math.abs(px[i] - 0x2f) + Math.abs(px[i + 1] - 0x7d) + Math.abs(px[i + 2] - 0x4f) < 40;
    run = green ? run + 1 : 0;
    best = Math.max(best, run);
  }
  return best;
}

const frames = (page) => page.evaluate(() => (window.Module && Module.slidelockFrames) || 0);

async function openGame(context, site, log, viewport = { width, height, hasTouch: true, isMobile: false }, before) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  await d.guard(page, site.origin, log);
  if (before) await before(page);
  await page.goto(site.url, { waitUntil: "load" });
  const drew = await waitFor(page, () => window.Module && Module.slidelockFrames > 0, "the game draws its first frame");
  const firstFrameMs = drew ? await page.evaluate(() => Module.slidelockFirstFrameAt) : NaN;
  return { page, drew, firstFrameMs };
}

// Fires from the AK-47's scene: a held touch on the trigger for `ms`.
async function fire(page, ms) {
  const cdp = await page.target().createCDPSession();
  await touch(cdp, "touchStart", [trigger]);
  await sleep(ms);
  await touch(cdp, "touchEnd", []);
  await cdp.detach();
}

async function enterGun(page) {
  const cdp = await page.target().createCDPSession();
  await tap(cdp, play);
  await cdp.detach();
  const entered = await waitFor(page, (o, f) => Module.ccall("slidelock_web_read", "string", ["string", "string"], [o, f]) !== "",
                                "a touch on PLAY enters the AK-47's scene", 20000, ...stockText);
  if (entered) await sleep(1500); // the scene's start and its loading panel
  return entered;
}

// A changed build of the game, as a deploy would put it: another page and another version.
function deployChangedBuild(folder) {
  const index = path.join(folder, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<head>", '<head>\n<meta name="slidelock-build" content="changed">'));
  const sw = path.join(folder, "sw.js");
  const version = fs.readFileSync(path.join(folder, "version"), "utf8").trim();
  fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(`"${version}"`, `"${version}-changed"`));
  for (const f of [index, sw]) {
    fs.writeFileSync(f + ".gz", zlib.gzipSync(fs.readFileSync(f)));
    if (fs.existsSync(f + ".br")) fs.writeFileSync(f + ".br", zlib.brotliCompressSync(fs.readFileSync(f)));
  }
  return version + "-changed";
}

async function main() {
  // A copy of the build, so that a changed one can be deployed over it.
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "web-test-"));
  const folder = path.join(work, "site");
  fs.cpSync(built, folder, { recursive: true });
  const version = fs.readFileSync(path.join(folder, "version"), "utf8").trim();
  let site = await d.serve(folder);
  const log = d.newLog();
  const browser = await d.launch([`--window-size=${width},${height}`, ...gl], { userDataDir: path.join(work, "profile") });
  const tabs = [];
  browser.on("targetcreated", (t) => { if (t.type() === "page") tabs.push(t.url()); });
  process.on("exit", () => {
    site.server.kill();
    fs.rmSync(work, { recursive: true, force: true });
  });
  const encodings = {};
  try {
    let { page, firstFrameMs } = await openGame(browser, site, log, undefined, (p) =>
      p.on("response", (r) => { encodings[path.basename(new URL(r.url()).pathname)] = r.headers()["content-encoding"] || "none"; }));
    console.log(`figure: page load to the first frame of the menu: ${firstFrameMs.toFixed(0)} ms`);
    check(await page.evaluate(() => window.slidelockStreamed), "the wasm is compiled while it streams in");
    check(["slidelock.wasm", "slidelock.data", "slidelock.js"].every((f) => /^(gzip|br)$/.test(encodings[f])),
          `the loader, the wasm and the content come compressed (${JSON.stringify(encodings)})`);
    await sleep(500);
    const menu = stats(await pixels(page));
    check(menu.lit > 0.5 && menu.colours > 50, `the menu draws (lit ${(menu.lit * 100).toFixed(0)} %, ${menu.colours} colours)`);
    const shown = { quit: await read(page, "Canvas/Quit", "active"), play: await read(page, "Canvas/Play", "active") };
    check(shown.quit === "false" && shown.play === "true", `the page's menu has PLAY but no QUIT (${JSON.stringify(shown)})`);
    const menuStock = stockOf(await read(page, ...menuStockText));
    // The guard itself: a request off the machine is refused and noted.
    const probe = await page.evaluate(() => fetch("https://example.org/probe").then(() => "answered", () => "refused"));
    const noted = log.refused.splice(log.refused.indexOf("https://example.org/probe"), 1);
    check(probe === "refused" && noted.length === 1, `a request off the local server is refused (${probe})`);

    // RATE US: the store's own web page, recorded and not followed.
    const cdp = await page.target().createCDPSession();
    await tap(cdp, rate);
    await sleep(300);
    const opened = await page.evaluate(() => window.slidelockOpened);
    check(opened.length === 1 && /^https:\/\/play\.google\.com\/store\/apps\/details\?id=./.test(opened[0]),
          `RATE US opens the store's web page, not a market link (${JSON.stringify(opened)})`);

    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none");
    const soundBefore = await audioState();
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
    for (let i = 0; i < 2; i++) {
      await touch(cdp, "touchStart", [trigger]);
      await sleep(150);
      const during = await pixels(page);
      if (i === 0) check(differing(before, during) > 500, `a touch on the trigger changes the frame (${differing(before, during)} pixels)`);
      await touch(cdp, "touchEnd", []);
      await sleep(350);
    }
    const stockAfter = stockOf(await read(page, ...stockText));
    check(stockAfter < stockBefore, `touches on the trigger spend bullets (stock text ${stockBefore} -> ${stockAfter})`);

    // The browser's storage cleared under the running game (as the site settings do), then the
    // shots left in the thirty-round magazine (the space key's and the held trigger's): the next
    // save puts the whole store back, so nothing is lost.
    const clearedAt = stockOf(await read(page, ...stockText));
    await cdp.send("Storage.clearDataForOrigin", { origin: site.origin, storageTypes: "indexeddb" });
    await sleep(300);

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
    const f0 = await frames(page), t0 = Date.now();
    await sleep(2000);
    const autoFps = (await frames(page) - f0) / ((Date.now() - t0) / 1000);
    await touch(cdp, "touchEnd", []);
    console.log(`figure: frames per second in the AK-47's scene under fire (headless, software WebGL): ${autoFps.toFixed(1)}`);
    await sleep(1000); // the last write's copy to IndexedDB
    const kept = stockOf(await read(page, ...stockText));
    check(kept < clearedAt, `shots after the storage was cleared (${clearedAt} -> ${kept})`);
    await cdp.detach();
    await page.close();
    ({ page } = await openGame(browser, site, log));
    await sleep(500);
    const reloaded = stockOf(await read(page, ...menuStockText));
    check(reloaded === kept && kept !== menuStock,
          `a reload keeps the stock, also after IndexedDB was cleared mid-play (menu ${menuStock}, after firing ${kept}, after reload ${reloaded})`);

    // The second visit with the server gone: the service worker's copy plays.
    const cached = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return caches.keys();
    });
    check(cached.includes(`slidelock-${version}`), `the first visit cached the game as slidelock-${version} (${cached})`);
    await page.close();
    await d.stop(site.server);
    const offlineLog = d.newLog();
    let offline = await openGame(browser, site, offlineLog, undefined, (p) => p.setOfflineMode(true));
    if (offline.drew) {
      await sleep(500);
      check(await enterGun(offline.page), "offline, a touch on PLAY enters the gun's scene");
      const s0 = stockOf(await read(offline.page, ...stockText));
      await fire(offline.page, 400);
      await sleep(200);
      const s1 = stockOf(await read(offline.page, ...stockText));
      check(s1 < s0, `offline, the gun fires (${s0} -> ${s1})`);
    }
    await offline.page.close();

    // A changed build deployed: the first reload still shows the old one while the new one is
    // fetched; the second shows the new one, and the old copy is gone.
    const changed = deployChangedBuild(folder);
    site = await d.serve(folder, site.port);
    const first = await openGame(browser, site, log);
    await waitFor(first.page, (name) => caches.keys().then((k) => k.includes(name) && k.length === 1),
                  "the changed build's copy replaces the old one", 20000, `slidelock-${changed}`);
    await first.page.close();
    const second = await openGame(browser, site, log);
    const isNew = await second.page.evaluate(() => !!document.querySelector('meta[name="slidelock-build"]'));
    check(isNew, "the second reload after a deploy shows the changed build");
    await second.page.close();
    check(tabs.length === 0 || tabs.every((u) => u.startsWith(site.origin) || u === "about:blank"),
          `no tab opened off the local server (${JSON.stringify(tabs)})`);
  } finally {
    await browser.close();
  }

  // A browser that keeps no storage (IndexedDB refused): one notice on screen, and play goes on.
  const blockedLog = d.newLog();
  const blocked = await d.launch(gl);
  try {
    const { page, drew } = await openGame(blocked, site, blockedLog, undefined, (p) => p.evaluateOnNewDocument(() => {
      const refuse = () => { throw new DOMException("The operation is insecure.", "SecurityError"); };
      Object.defineProperty(window, "indexedDB", { get: refuse, configurable: true });
    }));
    if (drew) {
      const notices = await page.evaluate(() => Array.from(document.querySelectorAll("#storage-notice"), (n) => n.textContent));
      check(notices.length === 1 && /cannot be kept in this browser/.test(notices[0]),
            `storage blocked: one notice says progress cannot be kept (${JSON.stringify(notices)})`);
      check(await enterGun(page), "storage blocked: a touch on PLAY enters the gun's scene");
      const s0 = stockOf(await read(page, ...stockText));
      await fire(page, 500);
      await sleep(300);
      const s1 = stockOf(await read(page, ...stockText));
      check(s1 < s0, `storage blocked: the gun fires (${s0} -> ${s1})`);
      check(blockedLog.errors.length === 0, `storage blocked: the writes log no errors (${JSON.stringify(blockedLog.errors.slice(0, 3))})`);
    }
  } finally {
    await blocked.close();
  }

  // A phone (844x390 at device scale 3, touches), held upright first: the rotate notice, no
  // frame drawn, no canvas pixels kept and the memory of a game that has drawn nothing; turned
  // sideways: a canvas sharper than CSS pixels but bounded, and finger-sized buttons.
  const phoneLog = d.newLog();
  const phone = await d.launch(gl);
  try {
    const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const sideways = { ...upright, width: 844, height: 390 };
    const page = await phone.newPage();
    await page.setViewport(upright);
    await d.guard(page, site.origin, phoneLog);
    await page.goto(site.url, { waitUntil: "load" });
    if (await waitFor(page, () => window.Module && Module.calledRun, "the phone's page starts the game")) {
      await sleep(1000);
      const state = () => page.evaluate(() => ({
        frames: Module.slidelockFrames || 0, memoryMB: Module.HEAP8.length / 1048576, canvas: [Module.canvas.width, Module.canvas.height],
        step: Module.slidelockScaleStep,
        notice: getComputedStyle(document.getElementById("turn")).display }));
      const up = await state();
      console.log(`figure: wasm memory with the page opened upright: ${up.memoryMB.toFixed(1)} MB`);
      check(up.notice === "flex" && up.frames === 0, `upright: the notice shows and no frame is drawn (${JSON.stringify(up)})`);
      check(up.canvas[0] * up.canvas[1] === 0 && up.memoryMB <= 32, `upright: no canvas pixels kept, memory bounded (${JSON.stringify(up)})`);
      await page.setViewport(sideways);
      if (await waitFor(page, () => Module.slidelockFrames > 0, "turned sideways, the game draws")) {
        await sleep(1000);
        const side = await state();
        console.log(`figure: wasm memory sideways, the menu drawn: ${side.memoryMB.toFixed(1)} MB; canvas ${side.canvas.join("x")}`);
        // A machine busy enough may have stepped the scale down by now: then it may be at CSS pixels.
        check((side.canvas[0] > 844 || side.step < 0.5) && side.canvas[0] * side.canvas[1] <= 1920 * 1080,
              `sideways: the canvas is sharper than CSS pixels, and no bigger than a 1920x1080 frame (${side.canvas.join("x")}, step ${side.step})`);
        const playHeight = greenHeight(await pixels(page), 844 * 3, 390 * 3, Math.round(d.layoutPoint(640 - 80, 135, 844, 390).x * 3)) / 3;
        check(playHeight >= 44, `sideways: PLAY is ${playHeight.toFixed(1)} px tall (44 or more)`);
        const cdp = await page.target().createCDPSession();
        await tap(cdp, d.layoutPoint(150, 135, 844, 390)); // MORE GAMES: a dialog of NO and YES
        await sleep(800);
        const yesHeight = greenHeight(await pixels(page), 844 * 3, 390 * 3, Math.round(d.layoutPoint(640 + 150 - 80, 0, 844, 390).x * 3)) / 3;
        check(yesHeight >= 44, `sideways: the dialog's YES is ${yesHeight.toFixed(1)} px tall (44 or more)`);
        await cdp.detach();
      }
    }
  } finally {
    await phone.close();
  }

  // A browser without WebGL gets a sentence, not a blank page.
  const bare = await d.launch(["--disable-3d-apis", "--disable-webgl"]);
  try {
    const page = await bare.newPage();
    await d.guard(page, site.origin, log);
    await page.goto(site.url, { waitUntil: "load" });
    await waitFor(page, () => /WebGL/.test(document.getElementById("status").textContent), "without WebGL the page says so", 10000);
    await sleep(500);
    // The game sets itself up while the browser's graphics start, and stops before its canvas:
    // no drawing context and no frame.
    const { said, ran } = await page.evaluate(() => ({ said: document.getElementById("status").textContent,
                                                        ran: !!(window.Module && (Module.ctx || Module.slidelockFrames)) }));
    check(/WebGL is off or missing/.test(said) && !ran, `without WebGL the page says so and the game does not start ("${said}")`);
  } finally {
    await bare.close();
  }
  const refused = [...log.refused, ...blockedLog.refused, ...phoneLog.refused];
  check(refused.length === 0, `no page asked for anything off the local server (${JSON.stringify(refused.slice(0, 3))})`);
  if (failures) {
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
  console.log("web browser test passed");
  process.exit(0); // the server's pipe would keep node waiting
}

main().catch((e) => { console.error(e); process.exit(1); });
