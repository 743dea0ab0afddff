// The page's side of the game (given to emcc with --pre-js): the data folder on IndexedDB, read
// in before main runs and copied back after writes and whenever the page is hidden, the device's
// motion as the game's acceleration, the canvas's render scale, and whether the rotate notice
// hides the game.
// The start's steps as marks on the page's timeline ("slidelock:NAME"), for its benchmark and
// the browser's performance panel.
Module.slidelockMark = function (name) {
  if (typeof performance !== "undefined" && performance.mark) performance.mark("slidelock:" + name);
};
Module.slidelockMark("loader");

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Module.slidelockMark("runtime");
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("slidelock-data");
  var read = function (err) {
    // Storage blocked (cookies off, some private windows): the game plays on from the memory
    // file system, and the player is told once that nothing will be kept.
    if (err) storageBlocked(err);
    Module.slidelockMark("data-read");
    removeRunDependency("slidelock-data");
  };
  // The page began reading the folder as it loaded (index.html); where it could not, the file
  // system reads it now and says what failed.
  var early = typeof window !== "undefined" && window.slidelockSaved;
  if (!early) return FS.syncfs(true, read);
  early.then(function (saved) {
    if (!saved) return FS.syncfs(true, read);
    try {
      placeSaved(saved);
    } catch (e) {
      saved.db.close();
      return FS.syncfs(true, read);
    }
    read(null);
  });
});

// The folder's files and folders as IndexedDB held them (the file system's own entries, by
// path), written into the memory file system parents first; the database stays open for the
// copies back.
function placeSaved(saved) {
  var order = saved.paths.map(function (p, i) { return i; });
  order.sort(function (a, b) { return saved.paths[a] < saved.paths[b] ? -1 : saved.paths[a] > saved.paths[b] ? 1 : 0; });
  order.forEach(function (i) {
    var path = saved.paths[i], entry = saved.entries[i];
    if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
    else if (FS.isFile(entry.mode)) FS.writeFile(path, entry.contents, { canOwn: true });
    else return;
    FS.chmod(path, entry.mode);
    FS.utime(path, entry.timestamp, entry.timestamp);
  });
  IDBFS.dbs["/data"] = saved.db;
}

Module.slidelockStorageBlocked = false;
function storageBlocked(err) {
  Module.slidelockStorageBlocked = true;
  console.warn("slidelock: no IndexedDB in this browser, so nothing is kept: " + err);
  var say = function () {
    var notice = document.createElement("div");
    notice.id = "storage-notice";
    notice.setAttribute("role", "status");
    notice.textContent = "Progress cannot be kept in this browser: play on, but the game starts afresh next time.";
    notice.style.cssText = "position:fixed;left:50%;top:calc(env(safe-area-inset-top) + 8px);transform:translateX(-50%);" +
      "z-index:3;max-width:90%;padding:6px 14px;border-radius:6px;background:rgba(0,0,0,.75);color:#eee;" +
      "font:15px/1.3 sans-serif;text-align:center;pointer-events:none;transition:opacity 1s";
    document.body.appendChild(notice);
    setTimeout(function () { notice.style.opacity = "0"; }, 8000);
    setTimeout(function () { notice.remove(); }, 9000);
  };
  if (document.body) say(); else document.addEventListener("DOMContentLoaded", say);
}

// One copy at a time; one asked for during a copy follows it, so the last writes always go.
// When the browser's storage was cleared under the page, the open connection is gone: the next
// copy opens the database afresh, which creates it again, and writes the whole folder there.
Module.slidelockSync = (function () {
  var running = false, again = false;
  function copy(retried) {
    FS.syncfs(false, function (err) {
      if (err && !retried) {
        delete IDBFS.dbs["/data"];
        copy(true);
        return;
      }
      running = false;
      if (err) console.error("slidelock: cannot keep the data in IndexedDB: " + err);
      else letGoWhenDeleted(IDBFS.dbs["/data"]);
      if (again) { again = false; sync(); }
    });
  }
  // A deletion elsewhere (another tab, the browser's settings) waits for open connections:
  // let it go through, and open again at the next copy.
  function letGoWhenDeleted(db) {
    if (!db || db.slidelockWatched) return;
    db.slidelockWatched = true;
    db.onversionchange = db.onclose = function () {
      db.close();
      if (IDBFS.dbs["/data"] === db) delete IDBFS.dbs["/data"];
    };
  }
  function sync() {
    if (Module.slidelockStorageBlocked) return;
    if (running) { again = true; return; }
    running = true;
    copy(false);
  }
  return sync;
})();

// A phone may end a hidden page without warning.
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden" && Module.calledRun) Module.slidelockSync();
});
window.addEventListener("pagehide", function () { if (Module.calledRun) Module.slidelockSync(); });

// The browser gives m/s² with gravity pointing up out of a screen lying face up, along the
// device's natural axes; the game wants g along the screen as it is turned, pointing down.
Module.slidelockMotion = null;
window.addEventListener("devicemotion", function (e) {
  var a = e.accelerationIncludingGravity;
  if (!a || a.x === null) return;
  var angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
  var x = a.x, y = a.y;
  switch ((angle + 360) % 360) {
    case 90: x = -a.y; y = a.x; break;
    case 180: x = -a.x; y = -a.y; break;
    case 270: x = a.y; y = -a.x; break;
  }
  var g = 9.80665;
  Module.slidelockMotion = [-x / g, -y / g, -a.z / g];
});

// The canvas's pixels per CSS pixel: the screen's own, but no more backing pixels than a
// 1920x1080 frame holds, times the step the game takes down where its frames run long
// (RenderScaleSteps.h); never below one pixel a CSS pixel, nor above the screen's own. The first
// frame is drawn at CSS pixels (step 0), the quickest to rasterise; the game takes the screen's
// own scale after it (WebMain.cpp).
Module.slidelockMaxPixels = 1920 * 1080;
Module.slidelockScaleStep = 0;
Module.slidelockPixelRatio = function () {
  var screenRatio = window.devicePixelRatio || 1;
  var area = Math.max(1, window.innerWidth * window.innerHeight);
  var bounded = Math.min(screenRatio, Math.sqrt(Module.slidelockMaxPixels / area)) * Module.slidelockScaleStep;
  return Math.min(screenRatio, Math.max(1, bounded));
};
// Sizes the canvas again at a new step (SDL sizes it on the window's resize).
Module.slidelockSetScaleStep = function (step) {
  Module.slidelockScaleStep = step;
  window.dispatchEvent(new Event("resize"));
};

// Whether the page's rotate notice covers the game (a phone held upright): the game then neither
// runs nor draws.
Module.slidelockPaused = function () {
  var turn = document.getElementById("turn");
  return !!turn && getComputedStyle(turn).display !== "none";
};
