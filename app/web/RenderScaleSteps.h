// How far the page's render scale steps down below the screen's own: each time a run of frames
// shows the game's main-thread time past its budget, or the frames coming further apart than a
// display's rate allows (the browser or its graphics cannot keep up), the scale takes one step
// down (until the canvas is at CSS pixels), further the further over the run was, so a slow
// phone draws fewer pixels rather than drop more frames. It never steps back up during a visit.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace app::web {

class RenderScaleSteps {
public:
    struct Options {
        double budgetMs = 10.0; // of a 16.7 ms frame: the rest is the browser's
        double intervalMs = 20.0; // frames further apart than this: under 50 a second
        std::size_t run = 12; // frames whose medians are judged: a fifth of a second at 60
        double factor = 0.75; // each step's scale against the one before, at the least
        // A run far over its budget steps further at once, to the scale whose pixels would fit
        // it (the pixels go with the square of the scale), but never below this against the
        // scale before: a frame's cost is not all in its pixels.
        double deepest = 0.5;
        double lowest = 1.0 / 3.0; // a screen of ratio 3 at CSS pixels
        double ignoreAboveMs = 250.0; // a scene's load or a hidden page, not the frame rate
        // Frames left unjudged after a step: those rasterise the art again at the new size,
        // which would otherwise count as slow and step again.
        std::size_t settle = 60;
        // ... but no longer than this (a second at 60; slow frames settle as quickly).
        double settleMs = 1000.0;
    };

    RenderScaleSteps() : RenderScaleSteps(Options{}) {}
    explicit RenderScaleSteps(Options o) : options_(o) {
        work_.reserve(o.run);
        apart_.reserve(o.run);
    }

    // The scale against the screen's own ratio: 1 until the first step.
    double scale() const { return scale_; }

    // Leaves the frames from now on unjudged, as after a step: the page's first step up from CSS
    // pixels after its first frame, whose pictures sharpen one a frame.
    void settle() {
        work_.clear();
        apart_.clear();
        settling_ = options_.settle;
        settledMs_ = 0;
    }

    // Notes one frame: the game's time in it and the time since the frame before; true when the
    // scale stepped down with it.
    bool frameTook(double workMs, double sinceLastMs) {
        if (workMs > options_.ignoreAboveMs || sinceLastMs > options_.ignoreAboveMs || scale_ <= options_.lowest) return false;
        if (settling_ > 0) {
            --settling_;
            settledMs_ += sinceLastMs;
            if (settledMs_ < options_.settleMs) return false;
            settling_ = 0;
        }
        work_.push_back(workMs);
        apart_.push_back(sinceLastMs);
        if (work_.size() < options_.run) return false;
        // How far over: the larger of the work's and the interval's excess.
        const double over = std::max(median(work_) / options_.budgetMs, median(apart_) / options_.intervalMs);
        work_.clear();
        apart_.clear();
        if (!(over > 1)) return false;
        const double step = std::clamp(1 / std::sqrt(over), std::min(options_.deepest, options_.factor), options_.factor);
        scale_ = std::max(options_.lowest, scale_ * step);
        settling_ = options_.settle;
        settledMs_ = 0;
        return true;
    }

private:
    static double median(std::vector<double>& xs) {
        auto middle = xs.begin() + static_cast<std::ptrdiff_t>(xs.size() / 2);
        std::nth_element(xs.begin(), middle, xs.end());
        return *middle;
    }

    Options options_;
    std::vector<double> work_, apart_;
    double scale_ = 1.0;
    std::size_t settling_ = 0;
    double settledMs_ = 0; // the time the settling frames took so far
};

} // namespace app::web
