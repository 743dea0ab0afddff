// Drives the web build in headless Chromium as a phone or a desktop browser would, for the
// browser test and the page's benchmark: a local server, a browser that reaches nothing but that
// server, pages whose every other request is refused and whose opened links are recorded
// instead of followed, touches, and reads of the running game's fields.
"use strict";
const { spawn } = require("child_process");
const path = require("path");
const puppeteer = require("puppeteer-core");

const chromium = process.env.SLIDELOCK_CHROMIUM || "/usr/bin/chromium";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// app/web/serve.py on 127.0.0.1 (port 0: any free one); resolves once it listens.
function serve(folder, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(__dirname, "../../app/web/serve.py"), folder, String(port)],
                         { stdio: ["ignore", "pipe", "inherit"] });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
    server.stdout.on("data", (d) => {
      const m = /at (http:\/\/\S+)/.exec(d.toString());
      if (m) resolve({ server, url: m[1], origin: new URL(m[1]).origin, port: Number(new URL(m[1]).port) });
    });
  });
}

function stop(server) {
  return new Promise((resolve) => {
    if (server.exitCode !== null) return resolve();
    server.removeAllListeners("exit");
    server.on("exit", () => resolve());
    server.kill();
  });
}

// Everything that is not loopback goes to a proxy on a closed local port and fails there, and
// no host name resolves: what the pages' own refusal (guard) cannot see, such as the service
// worker's fetches, cannot leave the machine either.
function launch(extraArgs = [], options = {}) {
  return puppeteer.launch({
    executablePath: chromium, headless: "new", ...options,
    args: ["--no-sandbox", "--proxy-server=http://127.0.0.1:9", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
           "--no-first-run", "--no-default-browser-check", "--disable-sync", "--disable-breakpad", ...extraArgs] });
}

// Refuses every request of the page that is not to `origin` (noted in `log.refused`), and keeps
// the links the page opens in window.slidelockOpened instead of opening them. Console errors
// are noted in `log.errors`.
async function guard(page, origin, log) {
  await page.setRequestInterception(true);
  page.on("request", (r) => {
    const u = r.url();
    if (u.startsWith(origin + "/") || u.startsWith("data:") || u.startsWith("blob:")) return r.continue();
    log.refused.push(u);
    return r.abort("blockedbyclient");
  });
  await page.evaluateOnNewDocument(() => {
    window.slidelockOpened = [];
    window.open = (u) => { window.slidelockOpened.push(String(u)); return null; };
    // Whether the wasm was compiled while it streamed in.
    const streaming = WebAssembly.instantiateStreaming;
    window.slidelockStreamed = false;
    if (streaming) WebAssembly.instantiateStreaming = (...a) => streaming(...a).then((r) => { window.slidelockStreamed = true; return r; });
  });
  page.on("console", (m) => {
    if (m.type() !== "error") return;
    log.errors.push(m.text());
    console.log("page: " + m.text());
  });
  page.on("pageerror", (e) => { log.errors.push(e.message); console.log("page error: " + e.message); });
}

const newLog = () => ({ refused: [], errors: [] });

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
  page.evaluate((o, f) => (window.Module && Module.calledRun)
    ? Module.ccall("slidelock_web_read", "string", ["string", "string"], [o, f]) : "", objectPath, field);

const stockOf = (text) => { const m = /(-?\d+)\s*$/.exec(text || ""); return m ? Number(m[1]) : NaN; };

// Where a point of the menu's 1280x720 layout (y up from the bottom) is on a screen of w x h
// CSS pixels: the canvas fits the layout inside the screen, centred.
function layoutPoint(x, y, w, h) {
  const s = Math.min(w / 1280, h / 720);
  return { x: w / 2 + (x - 640) * s, y: h / 2 - (y - 360) * s };
}

module.exports = { chromium, sleep, serve, stop, launch, guard, newLog, touch, tap, read, stockOf, layoutPoint };
