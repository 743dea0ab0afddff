// The web page's figures in headless Chromium (software WebGL), on build/web served from
// 127.0.0.1; no request leaves the machine (tests/web/page_driver.js). Over RUNS cold starts
// (a new browser profile each: no HTTP cache, no service worker) on a phone's 844x390 screen at
// device scale 1 and 3: the bytes on the wire, and the time from navigation to the first frame of
// the menu. Then, with Chromium's CPU throttled 4x at each scale (and 8x at scale 3) and the
// AK-47's trigger held for two seconds: the frames a second, the main thread's time a frame and
// the render scale it stepped to; and the wasm memory of a page opened upright.
//   node bench/web_page.js BUILD/WEB [RUNS [PARTS [OTHER/BUILD/WEB]]]   (NODE_PATH must reach puppeteer-core)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const d = require("../tests/web/page_driver");
const { sleep } = d;

const folder = path.resolve(process.argv[2] || "build/web");
const runs = Number(process.argv[3] || 5);
// Which figures to take (all by default): any of sizes, start, fire, upright, comma-separated.
const parts = new Set((process.argv[4] || "sizes,start,fire,upright").split(","));
// Another build (the one before a change) whose cold starts alternate with these, so that both
// meet the same load.
const other = process.argv[5] ? path.resolve(process.argv[5]) : null;
const gl = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
const phone = (scale) => ({ width: 844, height: 390, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
// The AK-47's trigger blade (545, 321 from the top left of a 1280x720 screen, as the browser test
// touches it), as the camera fits the height.
const trigger = (w, h) => d.layoutPoint(545, 720 - 321, w, h);

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// A page of a new browser with its own empty profile; the bytes it received are summed.
async function coldPage(site, viewport, headers) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "web-bench-"));
  const browser = await d.launch(gl, { userDataDir: profile });
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const log = d.newLog();
  await d.guard(page, site.origin, log);
  if (headers) await page.setExtraHTTPHeaders(headers);
  const cdp = await page.target().createCDPSession();
  await cdp.send("Network.enable");
  const wire = { bytes: 0 };
  cdp.on("Network.loadingFinished", (e) => { wire.bytes += e.encodedDataLength; });
  const close = async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return { browser, page, cdp, wire, log, close };
}

async function coldStart(site, scale, headers) {
  const p = await coldPage(site, phone(scale), headers);
  try {
    await p.page.goto(site.url, { waitUntil: "load" });
    await p.page.waitForFunction(() => window.Module && Module.slidelockFrames > 0, { timeout: 30000, polling: 10 });
    const t = await p.page.evaluate(() => Module.slidelockFirstFrameAt);
    // Where the time went: the files' arrival and the start's marks (web-pre.js, WebMain.cpp).
    const steps = await p.page.evaluate(() => {
      const out = {};
      for (const r of performance.getEntriesByType("resource")) {
        const name = r.name.split("/").pop();
        if (/^slidelock\.(js|wasm|data)$/.test(name)) out[name] = r.responseEnd;
      }
      for (const m of performance.getEntriesByType("mark"))
        if (m.name.startsWith("slidelock:")) out[m.name.slice(10)] = m.startTime;
      return out;
    });
    await sleep(1500); // the rest of the first visit (the service worker's copy) on the wire
    if (p.log.refused.length) throw new Error("asked for " + p.log.refused[0]);
    return { ms: t, bytes: p.wire.bytes, steps };
  } finally {
    await p.close();
  }
}

// The trigger held for `seconds` with the CPU throttled `rate` times, from the AK-47's scene.
async function throttledFire(site, scale, rate, seconds) {
  const p = await coldPage(site, phone(scale));
  try {
    await p.page.goto(site.url, { waitUntil: "load" });
    await p.page.waitForFunction(() => window.Module && Module.slidelockFrames > 0, { timeout: 30000 });
    await sleep(500);
    await d.tap(p.cdp, d.layoutPoint(640, 135, 844, 390));
    await p.page.waitForFunction(() => Module.ccall("slidelock_web_read", "string", ["string", "string"],
                                                    ["Canvas/status/Bullet Txt", "Text.text"]) !== "", { timeout: 30000 });
    await sleep(1500);
    await p.cdp.send("Emulation.setCPUThrottlingRate", { rate });
    // Main-thread time a frame: the task time the browser's metrics count over the burst.
    const metric = async () => Object.fromEntries((await p.cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
    await p.cdp.send("Performance.enable");
    await d.touch(p.cdp, "touchStart", [trigger(844, 390)]);
    await sleep(700); // where the scale steps, it steps in the first half second
    const m0 = await metric();
    const f0 = await p.page.evaluate(() => Module.slidelockFrames);
    const t0 = Date.now();
    await sleep(seconds * 1000);
    const f1 = await p.page.evaluate(() => Module.slidelockFrames);
    const m1 = await metric();
    const elapsed = (Date.now() - t0) / 1000;
    await d.touch(p.cdp, "touchEnd", []);
    const frames = f1 - f0;
    const state = await p.page.evaluate(() => ({ step: Module.slidelockScaleStep, canvas: [Module.canvas.width, Module.canvas.height],
      stock: Module.ccall("slidelock_web_read", "string", ["string", "string"], ["Canvas/status/Bullet Txt", "Text.text"]) }));
    return { fps: frames / elapsed, taskMs: (m1.TaskDuration - m0.TaskDuration) * 1000 / frames,
             scriptMs: (m1.ScriptDuration - m0.ScriptDuration) * 1000 / frames, ...state };
  } finally {
    await p.close();
  }
}

async function uprightMemory(site) {
  const p = await coldPage(site, { ...phone(3), width: 390, height: 844 });
  try {
    const t0 = Date.now();
    await p.page.goto(site.url, { waitUntil: "load" });
    await p.page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 30000 });
    const startedMs = Date.now() - t0;
    await sleep(2000);
    const mb = await p.page.evaluate(() => Module.HEAP8.length / 1048576);
    const frames = await p.page.evaluate(() => Module.slidelockFrames || 0);
    return { mb, frames, startedMs };
  } finally {
    await p.close();
  }
}

async function main() {
  const site = await d.serve(folder);
  process.on("exit", () => site.server.kill());
  if (parts.has("sizes")) {
    for (const f of ["slidelock.wasm", "slidelock.js", "slidelock.data"]) {
      const size = (s) => (fs.existsSync(path.join(folder, f + s)) ? fs.statSync(path.join(folder, f + s)).size : NaN);
      console.log(`${f.padEnd(16)} ${size("")} bytes, gzip ${size(".gz")}, brotli ${size(".br")}`);
    }
    const plain = await coldStart(site, 1, { "Accept-Encoding": "identity" });
    console.log(`first visit on the wire, uncompressed: ${(plain.bytes / 1e6).toFixed(2)} MB`);
  }
  const otherSite = other ? await d.serve(other) : null;
  if (otherSite) process.on("exit", () => otherSite.server.kill());
  for (const scale of parts.has("start") ? [1, 3] : []) {
    const starts = [], others = [];
    for (let i = 0; i < runs; i++) {
      starts.push(await coldStart(site, scale));
      if (otherSite) others.push(await coldStart(otherSite, scale));
    }
    if (otherSite)
      console.log(`device scale ${scale}, ${other}, alternated with the runs below: cold start to the first menu frame ` +
                  `${others.map((s) => s.ms.toFixed(0)).join(", ")} ms: median ${median(others.map((s) => s.ms)).toFixed(0)} ms`);
    console.log(`device scale ${scale}: first visit on the wire ${(starts[0].bytes / 1e6).toFixed(2)} MB; cold start to the first menu frame ` +
                `${starts.map((s) => s.ms.toFixed(0)).join(", ")} ms: median ${median(starts.map((s) => s.ms)).toFixed(0)} ms`);
    // The medians of each step's time since navigation, in the order they came.
    const names = Object.keys(starts[0].steps).filter((n) => starts.every((s) => n in s.steps));
    const at = names.map((n) => [n, median(starts.map((s) => s.steps[n]))]).sort((a, b) => a[1] - b[1]);
    console.log(`  steps (median ms since navigation): ${at.map(([n, t]) => `${n} ${t.toFixed(0)}`).join(", ")}`);
  }
  // 4x as the phone to hold 60 on; 8x, beyond it, to see the render scale step down.
  for (const [scale, rate] of parts.has("fire") ? [[1, 4], [3, 4], [3, 8]] : []) {
    const r = await throttledFire(site, scale, rate, 2);
    console.log(`device scale ${scale}, CPU ${rate}x slower, trigger held: ${r.fps.toFixed(1)} frames/s, main thread ${r.taskMs.toFixed(2)} ms ` +
                `a frame (script ${r.scriptMs.toFixed(2)} ms), render scale step ${r.step.toFixed(2)}, canvas ${r.canvas.join("x")} (stock after: ${d.stockOf(r.stock)})`);
  }
  if (parts.has("upright")) {
    const up = await uprightMemory(site);
    console.log(`opened upright (390x844, scale 3): running after ${up.startedMs} ms, ${up.frames} frames drawn, wasm memory ${up.mb.toFixed(1)} MB`);
  }
  process.exit(0);
}

main().catch((e) => { console.error(e); process.exit(1); });
