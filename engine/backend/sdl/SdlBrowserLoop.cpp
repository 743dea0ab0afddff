#include "engine/backend/sdl/SdlBrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "engine/backend/sdl/SdlFrame.h"
#include "engine/loop/Engine.h"

namespace engine::sdl {

namespace {

// clang-format off
// The page's safe-area insets in CSS pixels, left, bottom, right, top: the paddings of a hidden
// probe padded by the browser's env(safe-area-inset-*), 0 where the browser has none.
EM_JS(void, jsSafeInsets, (float* out), {
    var probe = Module.slidelockSafeProbe;
    if (!probe) {
        probe = document.createElement("div");
        probe.style.cssText = "position: fixed; left: 0; top: 0; width: 0; height: 0; visibility: hidden; " +
            "pointer-events: none; padding: env(safe-area-inset-top) env(safe-area-inset-right) " +
            "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
        Module.slidelockSafeProbe = probe;
    }
    var s = getComputedStyle(probe);
    var edges = [s.paddingLeft, s.paddingBottom, s.paddingRight, s.paddingTop];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(edges[i]) || 0;
});
// clang-format on

// The page's safe insets in canvas pixels, read again with each new size of the canvas (a turn of
// the phone moves the notch to another edge).
void readSafeInsets(Engine& engine, float pixelsPerPoint) {
    float css[4] = {0, 0, 0, 0};
    jsSafeInsets(css);
    const float k = pixelsPerPoint;
    engine.setSafeInsets({css[0] * k, css[1] * k, css[2] * k, css[3] * k});
}

// Everything a frame needs, kept for the life of the page: the browser calls frames after the
// function that set them up has returned.
struct BrowserLoop {
    std::unique_ptr<SdlFrame> frame;
    std::function<void(const std::string&)> stopped;
};

// An error must not leave the browser calling a broken frame sixty times a second.
void runFrameOrStop(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    try {
        loop.frame->step();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        if (loop.stopped) loop.stopped(e.what());
    }
}

} // namespace

bool startBrowserLoop(Engine& engine, BrowserLoopOptions options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "slidelock: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    int cssWidth = 1280, cssHeight = 720;
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW > 0 && cssH > 0) {
        cssWidth = static_cast<int>(cssW);
        cssHeight = static_cast<int>(cssH);
    }
    // The canvas in the screen's own pixels (a phone's device pixel ratio), as the window is.
    SDL_Window* window = SDL_CreateWindow("Slidelock", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, cssWidth, cssHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "slidelock: cannot open the canvas: %s\n", SDL_GetError());
        return false;
    }
    // The browser paces frames to its display, so no vsync request is needed.
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        std::fprintf(stderr, "slidelock: no renderer for the canvas: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return false;
    }
    // Lives as long as the page: the browser owns the loop from here on.
    auto* loop = new BrowserLoop;
    loop->stopped = std::move(options.stopped);
    SdlFrame::Loop page;
    page.resized = &readSafeInsets;
    page.freshArtOnResize = true;
    page.artStandIns = true;
    page.textStandIns = true;
    // The page ends the game, not the game the page: a quit event is left alone.
    loop->frame = std::make_unique<SdlFrame>(engine, window, sdlRenderer, std::move(options), std::move(page));
    emscripten_set_main_loop_arg(&runFrameOrStop, loop, 0, 0);
    return true;
}

} // namespace engine::sdl
#endif
