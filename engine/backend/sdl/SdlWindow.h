// The game in a window: SDL events become engine input (y flipped to bottom-left, in drawable
// pixels on a high-DPI screen), frames run at the measured frame time, paced to the display's
// refresh rate (60 a second when it says none), and each frame's draw list is shown; a frame
// that would look the same as the last is not drawn again, and between frames the loop sleeps
// until the next frame is due or a press or key arrives.
#pragma once
#include <string>

#include "engine/backend/sdl/SdlFrame.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// The frame's hooks and the window's own settings.
struct WindowOptions : FrameOptions {
    std::string title = "Slidelock";
    // The window's size when not full screen.
    int width = 1280;
    int height = 720;
    bool fullScreen = false; // full screen on the desktop; F11 toggles it either way
    int maxFrames = -1; // stop after this many frames; -1 runs until closed or quit
    // False: the software renderer even where the machine has a hardware one. A GPU renderer
    // that is itself drawn in software (Mesa's llvmpipe) is not taken: it costs more than
    // SDL's own software renderer and some 90 MiB of memory.
    bool accelerated = true;
};

// Starts SDL's video on a driver that shows a window (any driver when SDL_VIDEODRIVER names
// one); false with `message`, one line, when no display can be opened. runWindow starts it
// itself when this was not called.
bool startVideo(std::string& message);

// Runs until the window is closed, the game quits or maxFrames ran. Says on stderr which
// renderer draws and why. Returns 0, or 1 with a message on stderr when no window can be opened.
int runWindow(Engine& engine, const WindowOptions& options);

} // namespace engine::sdl
