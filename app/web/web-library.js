// Given to emcc with --js-library: the canvas's pixels per CSS pixel as the page decides them
// (web-pre.js: the screen's own, bounded, and stepped down on a slow phone) instead of the
// screen's own, wherever SDL sizes the canvas.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module.slidelockPixelRatio ? Module.slidelockPixelRatio() : (window.devicePixelRatio || 1);
  },
});
