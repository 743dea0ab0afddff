// The game in a window: SDL events become engine input (y flipped to bottom-left), frames run at
// the measured frame time, and each frame's draw list is shown; a frame that would look the same
// as the last is not drawn again, and between frames the loop sleeps until a press or key.
#pragma once
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Slidelock";
    int width = 1280;
    int height = 720;
    int maxFrames = -1; // stop after this many frames; -1 runs until closed or quit
    // The GPU renderer. Off by default: the game's flat shapes draw quickly in software, and
    // a software OpenGL driver alone would take some 90 MiB more memory.
    bool accelerated = false;
    // Called after each frame's input is queued and before the frame runs.
    std::function<void(Engine&)> beforeFrame;
};

// Runs until the window is closed, the game quits or maxFrames ran. Returns 0, or 1 with a
// message on stderr when no window can be opened.
int runWindow(Engine& engine, const WindowOptions& options);

} // namespace engine::sdl
