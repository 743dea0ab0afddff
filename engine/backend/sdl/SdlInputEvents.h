// The window's pointer, touch and key events into the engine's input queue, with y flipped to
// a bottom-left origin and window points turned into drawable pixels. The mouse is the primary
// pointer and also a touch of its own while its left button is down (finger kMouseFinger), so
// what reads touches works with a mouse too; a touch screen's fingers are touches from finger 1
// up, the first of them driving the primary pointer. Apart from the window so that it runs on
// SDL_Event values without a display.
#pragma once
#include <string>

union SDL_Event;

namespace engine {
class Input;
}

namespace engine::sdl {

inline constexpr int kMouseFinger = 0;

// Queues what the event says about the pointer, touches or keys; other events are left to
// the window. `width` and `height` are the drawable size in pixels; `pixelsPerPoint` the
// drawable pixels to a window point (above 1 on a high-DPI screen), by which mouse positions
// are scaled (touch positions come as fractions of the window).
void queueInputEvent(const SDL_Event& event, Input& input, int width, int height, float pixelsPerPoint = 1);

// The name Input knows a key by: SDL's name in lower case ("space", "escape", "j").
std::string keyName(int sdlKeycode);

} // namespace engine::sdl
