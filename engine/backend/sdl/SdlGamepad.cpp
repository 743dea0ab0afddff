/*
 * Rumble and acceleration share one controller, which is looked up again on each use so that
 * unplugging and replugging need no event handling. Only the rumble path can start SDL's
 * controller subsystem; the acceleration path reports false until it is running.
 */
#include "engine/backend/sdl/SdlGamepad.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

namespace {
// Keeps the open controller while it stays attached; otherwise closes it and opens the first one
// that will open, or returns null.
SDL_GameController* firstController() {
    static SDL_GameController* controller = nullptr;
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    // A sensor reports only once it is switched on.
    if (controller && SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL))
        SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
    return controller;
}
} // namespace

bool rumbleGamepad(std::int64_t ms) {
    SDL_GameController* c = firstController();
    if (!c) return false;
    // Clamped before the cast, as -1 would otherwise turn into a rumble of some 49 days; 15000
    // becomes 10000.
    auto duration = static_cast<Uint32>(std::clamp<std::int64_t>(ms, 0, 10000));
    return SDL_GameControllerRumble(c, 0xffff, 0xffff, duration) == 0;
}

bool gamepadAcceleration(Vector3& g) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_NumJoysticks() == 0) return false; // the usual case, cheaply
    SDL_GameController* c = firstController();
    if (!c || !SDL_GameControllerIsSensorEnabled(c, SDL_SENSOR_ACCEL)) return false;
    float ms2[3] = {};
    if (SDL_GameControllerGetSensorData(c, SDL_SENSOR_ACCEL, ms2, 3) != 0) return false;
    // SDL reports metres per second squared, so 9.80665 becomes 1. On failure `g` is left as it
    // was.
    g = {ms2[0] / SDL_STANDARD_GRAVITY, ms2[1] / SDL_STANDARD_GRAVITY, ms2[2] / SDL_STANDARD_GRAVITY};
    return true;
}

} // namespace engine::sdl
