// How far the page's render scale steps down below the screen's own: each time the frames'
// median main-thread time over a run of frames goes past the budget, the scale takes one step
// down (until the canvas is at CSS pixels), so a slow phone draws fewer pixels before it drops
// frames. It never steps back up during a visit.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace app::web {

class RenderScaleSteps {
public:
    struct Options {
        double budgetMs = 10.0; // of a 16.7 ms frame: the rest is the browser's
        std::size_t run = 30; // frames whose median is judged
        double factor = 0.8; // each step's scale against the one before
        double lowest = 1.0 / 3.0; // a screen of ratio 3 at CSS pixels
        double ignoreAboveMs = 250.0; // a scene's load, not the frame rate
    };

    RenderScaleSteps() : RenderScaleSteps(Options{}) {}
    explicit RenderScaleSteps(Options o) : options_(o) { times_.reserve(o.run); }

    // The scale against the screen's own ratio: 1 until the first step.
    double scale() const { return scale_; }

    // Notes one frame's main-thread time; true when the scale stepped down with it.
    bool frameTook(double ms) {
        if (ms > options_.ignoreAboveMs || scale_ <= options_.lowest) return false;
        times_.push_back(ms);
        if (times_.size() < options_.run) return false;
        auto middle = times_.begin() + static_cast<std::ptrdiff_t>(times_.size() / 2);
        std::nth_element(times_.begin(), middle, times_.end());
        const double median = *middle;
        times_.clear();
        if (median <= options_.budgetMs) return false;
        scale_ = std::max(options_.lowest, scale_ * options_.factor);
        return true;
    }

private:
    Options options_;
    std::vector<double> times_;
    double scale_ = 1.0;
};

} // namespace app::web
