// One frame of the game on an SDL window, the same in the desktop's window and the web page's
// canvas: measure the drawable, take the events, run the hooks and the engine's frame, and show
// its draw list when it differs from the one shown. The loops around it differ only in what
// drives them (a paced loop, or the browser's main loop) and what they add (pacing, F11 and
// quit on the desktop, the after-frame and the cancel on the page).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlRenderer;

// The hooks a frame runs, given by the game to either loop.
struct FrameOptions {
    // Each key that goes down (repeats left out) or up, by the name Input gives it, before
    // the frame in which the game sees it.
    std::function<void(Engine&, const std::string& key, bool down)> onKey;
    // Called after each frame's input is queued (and, in the window, the gamepad's acceleration
    // set), before the frame runs.
    std::function<void(Engine&)> beforeFrame;
    // Called after each frame has run (and been drawn when it changed).
    std::function<void(Engine&)> afterFrame;
    // While it answers true (a page behind a notice), frames neither run nor draw and the input
    // that comes meanwhile is dropped; the first frame after runs as if no time had passed.
    std::function<bool()> paused;
    // Where the rasters of the large pictures (the backdrop) are kept for the next start: the
    // data folder's cache/art. Empty keeps none.
    std::string rasterFolder;
};

class SdlFrame {
public:
    // What the loop around the frame adds to it.
    struct Loop {
        // Sees every event before the frame does (the window's quit, F11, a display change).
        std::function<void(const SDL_Event&)> onEvent;
        // Called when the drawable's size changed (and at the first measure), after the engine
        // has the new size.
        std::function<void(Engine&, float pixelsPerPoint)> resized;
        // The art rasterised for the old size goes with a resize: only the size in use keeps
        // pictures (the page, whose canvas a turn of the phone resizes).
        bool freshArtOnResize = false;
        // Pictures kept at another size stand in for the size asked for (SdlArtCache::setStandIns),
        // and a resize that keeps the drawable's shape (a step of the page's render scale) keeps
        // them: a step down draws them smaller, a step up sharpens them a picture a frame.
        bool artStandIns = false;
        // Texts kept at another font size stand in the same way (SdlTextCache::setStandIns): a step
        // down draws them smaller, a step up sharpens them a text a frame.
        bool textStandIns = false;
        // The first gamepad's accelerometer is the device's acceleration (the desktop).
        bool gamepadAcceleration = false;
    };

    // What one step did, for the loop's pacing.
    struct Result {
        bool ran = false; // false while paused
        bool presented = false; // a new picture was shown
        bool inputChanged = false;
        std::uint64_t startedAt = 0; // the performance counter at which the frame's time was taken
    };

    // Neither the window nor the renderer is owned; both must outlive the frame.
    SdlFrame(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, FrameOptions options, Loop loop);
    ~SdlFrame();
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;

    // Runs one frame. The first one's time is measured from construction.
    Result step();

private:
    void measure();
    void makeRenderer();

    Engine& engine_;
    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    FrameOptions options_;
    Loop loop_;
    std::unique_ptr<SdlRenderer> renderer_;
    int width_ = 0, height_ = 0;
    float pixelsPerPoint_ = 1; // drawable pixels to a window point, in which SDL gives mouse positions
    // An unchanged frame is not drawn again: the window keeps showing it.
    DrawList shown_, next_;
    bool mustDraw_ = true;
    std::uint64_t last_ = 0;
};

} // namespace engine::sdl
