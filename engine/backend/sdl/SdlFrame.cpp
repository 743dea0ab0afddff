/*
 * Runs one frame of the game against an SDL window: events go to the hooks and the input queue,
 * the engine advances by the time measured, and its draw list is drawn only if it differs from the
 * shown one or a redraw is due. Measuring runs at construction, on size events and once in each
 * unpaused step, and passes a new size to the engine. `mustDraw_` carries a redraw request from
 * one step to the next.
 */
#include "engine/backend/sdl/SdlFrame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/backend/sdl/SdlGamepad.h"
#include "engine/backend/sdl/SdlInputEvents.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"

namespace engine::sdl {

SdlFrame::SdlFrame(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, FrameOptions options, Loop loop)
    : engine_(engine),
      window_(window),
      sdlRenderer_(renderer),
      options_(std::move(options)),
      loop_(std::move(loop)),
      renderer_(nullptr) {
    makeRenderer();
    // With `width_` still 0 this first measure counts as a change, so the engine and the resize
    // hook get their size before any step, without making the renderer again.
    measure();
    last_ = SDL_GetPerformanceCounter();
}

// Defined here, where SdlRenderer is a complete type, as the unique_ptr needs it to delete one;
// the header only declares it.
SdlFrame::~SdlFrame() = default;

void SdlFrame::makeRenderer() {
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    // A renderer made after a resize starts from its defaults, so each setting has to be applied
    // here rather than once in the constructor.
    renderer_->setSteadyTurnFrames(SdlRenderer::kWindowSteadyTurnFrames);
    renderer_->setRasterFolder(options_.rasterFolder);
    if (loop_.artStandIns) renderer_->setArtStandIns(true);
    if (loop_.textStandIns) renderer_->setTextStandIns(true);
}

namespace {
// Whether two drawable sizes have the same shape, within a pixel of rounding each way.
bool sameShape(int w0, int h0, int w1, int h1) {
    // Compares the cross products: 1280x720 against 640x361 differ by 1280, within the allowed
    // 1280 + 720 = 2000, while a turn to 720x1280 differs by 1120000.
    return std::abs(static_cast<long>(w0) * h1 - static_cast<long>(w1) * h0) <= static_cast<long>(std::max(w0, w1)) + std::max(h0, h1);
}
} // namespace

void SdlFrame::measure() {
    int w = width_, h = height_, points = 1, pointsHigh = 1;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    // At least 1, since a `width_` of 0 means not measured yet.
    w = std::max(1, w);
    h = std::max(1, h);
    // Worked out before the early return, as the window's points can change while the drawable
    // stays the same; 2560 pixels over 1280 points give 2.
    pixelsPerPoint_ = static_cast<float>(w) / static_cast<float>(std::max(1, points));
    if (w == width_ && h == height_) return;
    const bool first = width_ == 0;
    const bool sameShapeAsBefore = !first && sameShape(width_, height_, w, h);
    width_ = w;
    height_ = h;
    engine_.setScreenSize(w, h);
    if (loop_.resized) loop_.resized(engine_, pixelsPerPoint_);
    if (loop_.freshArtOnResize && !first && !(loop_.artStandIns && sameShapeAsBefore)) makeRenderer();
    mustDraw_ = true;
}

SdlFrame::Result SdlFrame::step() {
    Result result;
    SDL_Event e;
    if (options_.paused && options_.paused()) {
        while (SDL_PollEvent(&e)) {
            if (loop_.onEvent) loop_.onEvent(e);
        }
        // Forces a picture on the first step after the pause, even if the draw list is unchanged.
        mustDraw_ = true;
        last_ = SDL_GetPerformanceCounter();
        result.startedAt = last_;
        return result;
    }
    Input& in = engine_.input();
    while (SDL_PollEvent(&e)) {
        if (loop_.onEvent) loop_.onEvent(e);
        switch (e.type) {
        case SDL_QUIT: break; // the loop's to act on
        case SDL_WINDOWEVENT:
            mustDraw_ = true; // uncovered, resized or restored: the shown frame may be gone
            // Events later in the same batch are placed on the new size.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) measure();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Only the hook skips repeats; the input queue below gets them too.
            if (options_.onKey && !e.key.repeat) options_.onKey(engine_, keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            queueInputEvent(e, in, width_, height_, pixelsPerPoint_);
            break;
        default: queueInputEvent(e, in, width_, height_, pixelsPerPoint_); break;
        }
    }
    // A page's canvas can be resized with no event for it (the address bar coming and going).
    measure();
    if (loop_.gamepadAcceleration) {
        Vector3 g;
        // Without a reading the acceleration goes back to zero instead of keeping the last one.
        in.setAcceleration(gamepadAcceleration(g) ? g : Vector3{});
    }
    if (options_.beforeFrame) options_.beforeFrame(engine_);
    // Taken after the hook, so the time spent in events and hooks counts towards this frame's
    // step.
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto dt = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    last_ = now;
    result.ran = true;
    result.startedAt = now;
    engine_.frame(dt);
    buildDrawList(engine_, next_);
    if (mustDraw_ || !(next_ == shown_)) {
        renderer_->draw(next_, height_);
        SDL_RenderPresent(sdlRenderer_);
        // `shown_` changes only when something was presented, so the next comparison is against
        // what the window really shows.
        std::swap(shown_, next_);
        // Pictures and texts standing in for sharper ones are replaced a frame at a time.
        mustDraw_ = renderer_->artSharpening() || renderer_->textSharpening();
        result.presented = true;
    }
    result.inputChanged = in.changedThisFrame();
    if (options_.afterFrame) options_.afterFrame(engine_);
    return result;
}

} // namespace engine::sdl
