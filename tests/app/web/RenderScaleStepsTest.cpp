#include "app/web/RenderScaleSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::web::RenderScaleSteps;

struct Frame {
    double work, apart;
};

struct FrameRun {
    const char* name;
    std::vector<Frame> frames;
    int steps; // how many times the scale stepped down
    double scale;
};

std::vector<Frame> repeated(Frame f, int n) { return std::vector<Frame>(static_cast<std::size_t>(n), f); }

TEST(RenderScaleSteps, StepsDownOnlyWhenARunsMedianIsOverBudgetOrTooFarApart) {
    RenderScaleSteps::Options o;
    o.budgetMs = 10;
    o.intervalMs = 20;
    o.run = 5;
    o.factor = 0.5;
    o.lowest = 0.25;
    o.ignoreAboveMs = 100;
    o.settle = 3;
    const FrameRun runs[] = {
        {"quick frames at 60", repeated({5, 16.7}, 10), 0, 1.0},
        {"two slow frames of five: the median is quick", {{4, 16}, {30, 16}, {5, 16}, {30, 16}, {6, 16}}, 0, 1.0},
        {"three slow frames of five", {{4, 16}, {30, 16}, {5, 16}, {30, 16}, {12, 16}}, 1, 0.5},
        {"quick frames coming at 30 a second (the graphics cannot keep up)", repeated({5, 33}, 5), 1, 0.5},
        {"two late frames of five", {{5, 16}, {5, 40}, {5, 16}, {5, 40}, {5, 16}}, 0, 1.0},
        {"a run not yet full", repeated({20, 16}, 4), 0, 1.0},
        {"each slow run after the settling frames steps again", repeated({20, 16}, 13), 2, 0.25},
        {"the settling frames after a step are not judged", repeated({20, 16}, 12), 1, 0.5},
        {"no lower than the lowest", repeated({20, 16}, 30), 2, 0.25},
        {"a scene's load counts for nothing", {{500, 16}, {500, 16}, {500, 16}, {4, 16}, {5, 16}, {6, 16}, {4, 16}, {5, 16}}, 0, 1.0},
        {"nor a page that was hidden", {{5, 3000}, {5, 3000}, {5, 3000}, {5, 16}, {5, 16}, {5, 16}, {5, 16}, {5, 16}}, 0, 1.0},
        {"a budget met exactly is met", repeated({10, 20}, 5), 0, 1.0},
    };
    for (const FrameRun& r : runs) {
        SCOPED_TRACE(r.name);
        RenderScaleSteps steps(o);
        int stepped = 0;
        for (const Frame& f : r.frames) stepped += steps.frameTook(f.work, f.apart);
        EXPECT_EQ(stepped, r.steps);
        EXPECT_DOUBLE_EQ(steps.scale(), r.scale);
    }
}

} // namespace
