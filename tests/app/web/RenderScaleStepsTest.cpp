#include "app/web/RenderScaleSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::web::RenderScaleSteps;

struct FrameRun {
    const char* name;
    std::vector<double> frameMs;
    int steps; // how many times the scale stepped down
    double scale;
};

TEST(RenderScaleSteps, StepsDownOnlyWhenARunsMedianIsOverBudget) {
    RenderScaleSteps::Options o;
    o.budgetMs = 10;
    o.run = 5;
    o.factor = 0.5;
    o.lowest = 0.25;
    o.ignoreAboveMs = 100;
    const FrameRun runs[] = {
        {"quick frames", {4, 5, 6, 5, 4, 5, 6, 5, 4, 5}, 0, 1.0},
        {"two slow frames of five: the median is quick", {4, 30, 5, 30, 6}, 0, 1.0},
        {"three slow frames of five", {4, 30, 5, 30, 12}, 1, 0.5},
        {"a run not yet full", {20, 20, 20, 20}, 0, 1.0},
        {"each slow run steps again", {20, 20, 20, 20, 20, 20, 20, 20, 20, 20}, 2, 0.25},
        {"no lower than the lowest", {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}, 2, 0.25},
        {"a scene's load counts for nothing", {500, 500, 500, 4, 5, 6, 4, 5}, 0, 1.0},
        {"a budget met exactly is met", {10, 10, 10, 10, 10}, 0, 1.0},
    };
    for (const FrameRun& r : runs) {
        SCOPED_TRACE(r.name);
        RenderScaleSteps steps(o);
        int stepped = 0;
        for (double ms : r.frameMs) stepped += steps.frameTook(ms);
        EXPECT_EQ(stepped, r.steps);
        EXPECT_DOUBLE_EQ(steps.scale(), r.scale);
    }
}

} // namespace
