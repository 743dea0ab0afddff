#include "engine/backend/sdl/SdlGamepad.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

namespace {
SDL_GameController* firstController() {
    static SDL_GameController* controller = nullptr;
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    return controller;
}
} // namespace

bool rumbleGamepad(std::int64_t ms) {
    SDL_GameController* c = firstController();
    if (!c) return false;
    auto duration = static_cast<Uint32>(std::clamp<std::int64_t>(ms, 0, 10000));
    return SDL_GameControllerRumble(c, 0xffff, 0xffff, duration) == 0;
}

} // namespace engine::sdl
