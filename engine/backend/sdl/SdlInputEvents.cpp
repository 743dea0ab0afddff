/*
 * Translates one SDL event at a time into calls on Input's queue, keeping no state between events.
 * Mouse and finger input both end up as touches, so each path drops the events SDL synthesised
 * from the other kind; otherwise one press would count twice. Positions are flipped to y up, while
 * movements only change the sign of y.
 */
#include "engine/backend/sdl/SdlInputEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/input/Input.h"

namespace engine::sdl {

namespace {
// Finger ids that never meet the mouse's: SDL's ids may start at 0.
int fingerOf(SDL_FingerID id) { return static_cast<int>(static_cast<std::uint64_t>(id) & 0x3fffffff) + 1; }
} // namespace

// A keycode SDL has no name for gives an empty string.
std::string keyName(int sdlKeycode) {
    std::string n = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}

void queueInputEvent(const SDL_Event& e, Input& in, int w, int h, float scale) {
    // With h 1200 and scale 2, the window point (50, 100) becomes (100, 1000).
    auto pixel = [&](Sint32 x, Sint32 y) {
        return Vector2{static_cast<float>(x) * scale, static_cast<float>(h) - static_cast<float>(y) * scale};
    };
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // The touch first, then the pointer, so the pointer ends where the mouse is.
        if (e.motion.state & SDL_BUTTON_LMASK)
            in.queueTouchMove(kMouseFinger,
                              {static_cast<float>(e.motion.xrel) * scale, -static_cast<float>(e.motion.yrel) * scale});
        in.queuePointerPosition(pixel(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Every button other than left and right, side buttons included, becomes 2.
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // The position is queued ahead of the button, so the press follows the place it belongs
        // to.
        in.queuePointerPosition(pixel(e.button.x, e.button.y));
        in.queuePointerButton(b, down);
        if (b == 0) {
            if (down) in.queueTouchBegin(kMouseFinger, pixel(e.button.x, e.button.y));
            else in.queueTouchEnd(kMouseFinger);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Fingers that SDL makes up from the mouse (SDL_HINT_MOUSE_TOUCH_EVENTS): the mouse is a touch already.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        int id = fingerOf(e.tfinger.fingerId);
        // With h 1000, a finger at y 0.25 begins at 750.
        if (e.type == SDL_FINGERDOWN)
            in.queueTouchBegin(id, {e.tfinger.x * static_cast<float>(w), (1 - e.tfinger.y) * static_cast<float>(h)});
        else if (e.type == SDL_FINGERMOTION)
            in.queueTouchMove(id, {e.tfinger.dx * static_cast<float>(w), -e.tfinger.dy * static_cast<float>(h)});
        else in.queueTouchEnd(id);
        break;
    }
    case SDL_KEYDOWN:
        // Auto-repeat would otherwise queue further presses for a key still held.
        if (!e.key.repeat) in.queueKey(keyName(e.key.keysym.sym), true);
        break;
    case SDL_KEYUP: in.queueKey(keyName(e.key.keysym.sym), false); break;
    default: break;
    }
}

} // namespace engine::sdl
