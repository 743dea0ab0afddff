#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/backend/sdl/SdlInputEvents.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"
#include "engine/services/Services.h"

namespace engine::sdl {

int runWindow(Engine& engine, const WindowOptions& o) {
    if (!o.accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        for (int frame = 0; running && (o.maxFrames < 0 || frame < o.maxFrames); ++frame) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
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
            renderer.draw(buildDrawList(engine), h);
            SDL_RenderPresent(sdlRenderer);
            // Without vsync a frame would follow the last at once: hold to about 60 a second.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
            if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace engine::sdl
