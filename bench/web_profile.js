// Where the web page's main thread spends its time, from Chromium's sampling profiler (the DevTools
// protocol), on a cold start to the first menu frame or with the AK-47's trigger held: the
// functions with the most time of their own, and the time under each of the game's and the
// browser's top entries. Give it a build linked with --profiling-funcs for the wasm's own names
// (bench/README.md, "The web page as a phone's game").
//   node bench/web_profile.js BUILD/WEB start|fire [SCALE [CPU-SLOWDOWN [WIDTH HEIGHT]]]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const d = require("../tests/web/page_driver");
const { sleep } = d;

const folder = path.resolve(process.argv[2] || "build/web");
const mode = process.argv[3] || "start";
const scale = Number(process.argv[4] || 3);
const rate = Number(process.argv[5] || 1);
const width = Number(process.argv[6] || 844), height = Number(process.argv[7] || 390);
const gl = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];

// Self and total time a function, summed over the profile's samples.
function summarise(profile, top = 30) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const dt = profile.timeDeltas;
  const self = new Map(), total = new Map();
  let sum = 0;
  profile.samples.forEach((id, i) => {
    const ms = (dt[i + 1] ?? dt[i]) / 1000;
    sum += ms;
    const seen = new Set();
    let node = byId.get(id);
    const name = (n) => n.callFrame.functionName || `(${n.callFrame.url.split("/").pop() || "anonymous"})`;
    self.set(name(node), (self.get(name(node)) || 0) + ms);
    for (; node; node = byId.get(parent.get(node.id))) {
      const k = name(node);
      if (seen.has(k)) continue;
      seen.add(k);
      total.set(k, (total.get(k) || 0) + ms);
    }
  });
  // Who calls the function named in FOCUS, with the time under it from each caller.
  if (process.env.FOCUS) {
    const callers = new Map();
    profile.samples.forEach((id, i) => {
      const ms = (dt[i + 1] ?? dt[i]) / 1000;
      for (let node = byId.get(id); node; node = byId.get(parent.get(node.id))) {
        if (!node.callFrame.functionName.includes(process.env.FOCUS)) continue;
        // The first caller that is not a crossing between wasm and JavaScript.
        let up = byId.get(parent.get(node.id));
        while (up && /^(wasm-to-js|js-to-wasm|_emscripten_asm_const|mainThreadEM_ASM|runEmAsmFunction)/.test(up.callFrame.functionName))
          up = byId.get(parent.get(up.id));
        const k = up ? up.callFrame.functionName : "(root)";
        callers.set(k, (callers.get(k) || 0) + ms);
        break;
      }
    });
    console.log(`-- callers of ${process.env.FOCUS} --\n` + [...callers].sort((a, b) => b[1] - a[1]).slice(0, 10)
      .map(([k, v]) => `${v.toFixed(1).padStart(8)} ms  ${k.slice(0, 160)}`).join("\n"));
  }
  const rows = (m) => [...m].sort((a, b) => b[1] - a[1]).slice(0, top).map(([k, v]) => `${v.toFixed(1).padStart(8)} ms  ${k}`).join("\n");
  return `profiled ${sum.toFixed(0)} ms\n-- self --\n${rows(self)}\n-- total --\n${rows(total)}`;
}

async function main() {
  const site = await d.serve(folder);
  process.on("exit", () => site.server.kill());
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), "web-profile-"));
  const browser = await d.launch(gl, { userDataDir: profileDir });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
    await d.guard(page, site.origin, d.newLog());
    const cdp = await page.target().createCDPSession();
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
    if (mode === "start") {
      await cdp.send("Profiler.start");
      await page.goto(site.url, { waitUntil: "load" });
      await page.waitForFunction(() => window.Module && Module.slidelockFrames > 0, { timeout: 60000, polling: 10 });
      const { profile } = await cdp.send("Profiler.stop");
      const first = await page.evaluate(() => Module.slidelockFirstFrameAt);
      console.log(`first frame at ${first.toFixed(0)} ms`);
      console.log(summarise(profile));
    } else {
      await page.goto(site.url, { waitUntil: "load" });
      await page.waitForFunction(() => window.Module && Module.slidelockFrames > 0, { timeout: 60000 });
      await sleep(500);
      await d.tap(cdp, d.layoutPoint(640, 135, width, height));
      await page.waitForFunction(() => Module.ccall("slidelock_web_read", "string", ["string", "string"],
                                                    ["Canvas/status/Bullet Txt", "Text.text"]) !== "", { timeout: 30000 });
      await sleep(1500);
      if (rate > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate });
      await d.touch(cdp, "touchStart", [d.layoutPoint(545, 720 - 321, width, height)]);
      await sleep(700);
      const f0 = await page.evaluate(() => Module.slidelockFrames);
      await cdp.send("Profiler.start");
      const t0 = Date.now();
      await sleep(2000);
      const { profile } = await cdp.send("Profiler.stop");
      const frames = (await page.evaluate(() => Module.slidelockFrames)) - f0;
      const state = await page.evaluate(() => ({ step: Module.slidelockScaleStep, canvas: [Module.canvas.width, Module.canvas.height] }));
      await d.touch(cdp, "touchEnd", []);
      console.log(`${frames} frames in ${((Date.now() - t0) / 1000).toFixed(2)} s, scale step ${state.step}, canvas ${state.canvas.join("x")}`);
      console.log(summarise(profile));
    }
  } finally {
    await browser.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
  process.exit(0);
}

main().catch((e) => { console.error(e); process.exit(1); });
