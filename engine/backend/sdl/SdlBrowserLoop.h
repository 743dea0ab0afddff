// The game's frame loop in a web page: the browser calls one frame at a time, at its display's
// rate (emscripten_set_main_loop), so the page stays responsive without ASYNCIFY.
#pragma once
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace engine::sdl {

struct BrowserLoopOptions {
    // Each key that goes down (repeats left out) or up, by the name Input gives it, before the
    // frame in which the game sees it (a desktop browser has a keyboard).
    std::function<void(Engine&, const std::string& key, bool down)> onKey;
    // Called after each frame's input is queued and before the frame runs.
    std::function<void(Engine&)> beforeFrame;
    // Called after each frame has run (and been drawn when it changed).
    std::function<void(Engine&)> afterFrame;
    // While it answers true (a page behind a notice), frames neither run nor draw and the input
    // that comes meanwhile is dropped; the first frame after runs as if no time had passed.
    std::function<bool()> paused;
    // Called with the message when a frame throws; the loop has stopped by then.
    std::function<void(const std::string&)> stopped;
};

// Opens the page's canvas as the window (WebGL, else software), then returns at once: frames run
// after main has returned, so the engine and whatever it uses must live on the heap for the
// life of the page. False, with a message on stderr, when no window or renderer can be made.
bool startBrowserLoop(Engine& engine, BrowserLoopOptions options);

} // namespace engine::sdl
