#include "engine/backend/sdl/SdlInputEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/Input.h"

namespace engine::sdl {

namespace {
std::string keyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}
} // namespace

void queueInputEvent(const SDL_Event& e, Input& in, int w, int h) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        in.queuePointerPosition({static_cast<float>(e.motion.x), static_cast<float>(h - e.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        in.queuePointerPosition({static_cast<float>(e.button.x), static_cast<float>(h - e.button.y)});
        in.queuePointerButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_FINGERDOWN:
        in.queueTouchBegin(static_cast<int>(e.tfinger.fingerId),
                           {e.tfinger.x * static_cast<float>(w), (1 - e.tfinger.y) * static_cast<float>(h)});
        break;
    case SDL_FINGERMOTION:
        in.queueTouchMove(static_cast<int>(e.tfinger.fingerId),
                          {e.tfinger.dx * static_cast<float>(w), -e.tfinger.dy * static_cast<float>(h)});
        break;
    case SDL_FINGERUP: in.queueTouchEnd(static_cast<int>(e.tfinger.fingerId)); break;
    case SDL_KEYDOWN:
        if (!e.key.repeat) in.queueKey(keyName(e.key.keysym.sym), true);
        break;
    case SDL_KEYUP: in.queueKey(keyName(e.key.keysym.sym), false); break;
    default: break;
    }
}

} // namespace engine::sdl
