// The game's frame loop in a web page: the browser calls one frame at a time, at its display's
// rate (emscripten_set_main_loop), so the page stays responsive without ASYNCIFY.
#pragma once
#include <functional>
#include <string>

#include "engine/backend/sdl/SdlFrame.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// The frame's hooks and the page's own.
struct BrowserLoopOptions : FrameOptions {
    // Called with the message when a frame throws; the loop has stopped by then.
    std::function<void(const std::string&)> stopped;
};

// Opens the page's canvas as the window (WebGL, else software), then returns at once: frames run
// after main has returned, so the engine and whatever it uses must live on the heap for the
// life of the page. False, with a message on stderr, when no window or renderer can be made.
bool startBrowserLoop(Engine& engine, BrowserLoopOptions options);

} // namespace engine::sdl
