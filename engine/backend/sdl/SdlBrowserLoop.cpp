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

#include "engine/backend/sdl/SdlInputEvents.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"

namespace engine::sdl {

namespace {

// Everything a frame needs, kept for the life of the page: the browser calls frames after the
// function that set them up has returned.
struct BrowserLoop {
    Engine* engine = nullptr;
    BrowserLoopOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    int width = 0, height = 0;
    float pixelsPerPoint = 1; // canvas pixels to a CSS pixel, in which SDL gives mouse positions
    DrawList shown, next;
    bool mustDraw = true;
    Uint64 last = 0;
};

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

// True when the canvas's size changed since the last look; then the safe insets are read again
// too (a turn of the phone moves the notch to another edge).
bool measure(BrowserLoop& loop) {
    int w = loop.width, h = loop.height, points = 1, pointsHigh = 1;
    SDL_GetRendererOutputSize(loop.sdlRenderer, &w, &h);
    SDL_GetWindowSize(loop.window, &points, &pointsHigh);
    w = std::max(1, w);
    h = std::max(1, h);
    loop.pixelsPerPoint = static_cast<float>(w) / static_cast<float>(std::max(1, points));
    if (w == loop.width && h == loop.height) return false;
    loop.width = w;
    loop.height = h;
    loop.engine->setScreenSize(w, h);
    float css[4] = {0, 0, 0, 0};
    jsSafeInsets(css);
    const float k = loop.pixelsPerPoint;
    loop.engine->setSafeInsets({css[0] * k, css[1] * k, css[2] * k, css[3] * k});
    return true;
}

void runFrame(BrowserLoop& loop) {
    Engine& engine = *loop.engine;
    SDL_Event e;
    if (loop.options.paused && loop.options.paused()) {
        while (SDL_PollEvent(&e)) {}
        loop.mustDraw = true;
        loop.last = SDL_GetPerformanceCounter();
        return;
    }
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            loop.mustDraw = true;
            continue;
        }
        if (e.type == SDL_QUIT) continue; // the page ends the game, not the game the page
        if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !e.key.repeat && loop.options.onKey)
            loop.options.onKey(engine, keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        queueInputEvent(e, engine.input(), loop.width, loop.height, loop.pixelsPerPoint);
    }
    // The page sizes the canvas (a turn of the phone, the address bar coming and going). The art
    // rasterised for the old size goes with it: only the size in use keeps pictures.
    if (measure(loop)) {
        loop.renderer = std::make_unique<SdlRenderer>(loop.sdlRenderer);
        loop.mustDraw = true;
    }
    if (loop.options.beforeFrame) loop.options.beforeFrame(engine);
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto dt = static_cast<float>(static_cast<double>(now - loop.last) / static_cast<double>(SDL_GetPerformanceFrequency()));
    loop.last = now;
    engine.frame(dt);
    buildDrawList(engine, loop.next);
    // An unchanged frame is not drawn again: the canvas keeps showing the last one.
    if (loop.mustDraw || !(loop.next == loop.shown)) {
        loop.renderer->draw(loop.next, loop.height);
        SDL_RenderPresent(loop.sdlRenderer);
        std::swap(loop.shown, loop.next);
        loop.mustDraw = false;
    }
    if (loop.options.afterFrame) loop.options.afterFrame(engine);
}

// An error must not leave the browser calling a broken frame sixty times a second.
void runFrameOrStop(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    try {
        runFrame(loop);
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        if (loop.options.stopped) loop.options.stopped(e.what());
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
    loop->engine = &engine;
    loop->options = std::move(options);
    loop->window = window;
    loop->sdlRenderer = sdlRenderer;
    loop->renderer = std::make_unique<SdlRenderer>(sdlRenderer);
    measure(*loop);
    loop->last = SDL_GetPerformanceCounter();
    emscripten_set_main_loop_arg(&runFrameOrStop, loop, 0, 0);
    return true;
}

} // namespace engine::sdl
#endif
