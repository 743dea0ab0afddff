// The window's pointer, touch and key events into the engine's input queue, with y flipped to
// a bottom-left origin. Apart from the window so that it runs on SDL_Event values without a
// display.
#pragma once

union SDL_Event;

namespace engine {
class Input;
}

namespace engine::sdl {

// Queues what the event says about the pointer, touches or keys; other events are left to
// the window. `width` and `height` are the drawable size in pixels.
void queueInputEvent(const SDL_Event& event, Input& input, int width, int height);

} // namespace engine::sdl
