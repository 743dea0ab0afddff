// The page's side of the game (given to emcc with --pre-js): the data folder on IndexedDB, read
// in before main runs and copied back after writes and whenever the page is hidden, and the
// device's motion as the game's acceleration.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("slidelock-data");
  FS.syncfs(true, function (err) {
    if (err) console.error("slidelock: cannot read the saved data from IndexedDB: " + err);
    removeRunDependency("slidelock-data");
  });
});

// One copy at a time; one asked for during a copy follows it, so the last writes always go.
Module.slidelockSync = (function () {
  var running = false, again = false;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error("slidelock: cannot keep the data in IndexedDB: " + err);
      if (again) { again = false; sync(); }
    });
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
