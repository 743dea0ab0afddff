#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/backend/sdl/SdlInputEvents.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"
#include "engine/services/Services.h"

namespace engine::sdl {

namespace {

// Input that the game should see at once rather than at the next frame's time: a press, a
// key, a touch, a window change or closing. Pointer motion waits for the frame.
bool urgentInputWaiting() {
    SDL_PumpEvents();
    const std::pair<Uint32, Uint32> ranges[] = {{SDL_QUIT, SDL_WINDOWEVENT},
                                                {SDL_KEYDOWN, SDL_KEYUP},
                                                {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP},
                                                {SDL_FINGERDOWN, SDL_FINGERUP}};
    for (auto [first, last] : ranges)
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, first, last) > 0) return true;
    return false;
}

// Sleeps until `deadline` (a performance counter value) or until urgent input arrives. With
// nothing waiting the thread blocks in the event system and costs nothing; once other events
// are waiting it looks again every millisecond.
void waitForFrameOrInput(Uint64 deadline) {
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
    while (true) {
        Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline || urgentInputWaiting()) return;
        int ms = std::max(1, static_cast<int>(static_cast<double>(deadline - now) / perMs));
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) SDL_Delay(1);
        else SDL_WaitEventTimeout(nullptr, ms);
    }
}

} // namespace

int runWindow(Engine& engine, const WindowOptions& o) {
    if (!o.accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The left mouse button also drives one touch, so parts that read only touches (the
    // grenade launcher, the weapon light) can be worked with a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "slidelock: cannot start the video system: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "slidelock: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sdlRenderer =
        o.accelerated ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        std::fprintf(stderr, "slidelock: no renderer for the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    {
        SdlRenderer renderer(sdlRenderer);
        int w = o.width, h = o.height;
        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
        engine.setScreenSize(w, h);
        Input& in = engine.input();
        // An unchanged frame is not drawn again: the window keeps showing it.
        DrawList shown, next;
        bool mustDraw = true;
        const Uint64 frameTicks = SDL_GetPerformanceFrequency() / 60;
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        for (int frame = 0; running && (o.maxFrames < 0 || frame < o.maxFrames); ++frame) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    mustDraw = true; // uncovered, resized or restored: the shown frame may be gone
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
                        engine.setScreenSize(std::max(1, w), std::max(1, h));
                    }
                    break;
                default: queueInputEvent(e, in, w, h); break;
                }
            }
            if (o.beforeFrame) o.beforeFrame(engine);
            Uint64 now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
            last = now;
            engine.frame(dt);
            if (engine.services().app->quitRequested()) running = false;
            buildDrawList(engine, next);
            if (mustDraw || !(next == shown)) {
                renderer.draw(next, h);
                SDL_RenderPresent(sdlRenderer);
                std::swap(shown, next);
                mustDraw = false;
            }
            // Without vsync a frame would follow the last at once: hold to about 60 a second,
            // but let a press or a key start the next frame as soon as it comes.
            waitForFrameOrInput(now + frameTicks);
        }
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace engine::sdl
