/*
 * Plays made-up frame times through RenderScaleSteps::frameTook, adds up the steps it reports and
 * checks the scale left at the end. Frames gather into runs that are judged whole, and a step is
 * followed by settling frames that are not judged, so both the order and the number of frames
 * matter. Each scenario gets an object of its own, since the scale and a half-filled run carry
 * over between calls.
 */
#include "app/web/RenderScaleSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using app::web::RenderScaleSteps;

// Both in milliseconds: the work the frame took and its distance from its neighbour. Either can
// cause a step, the first against budgetMs and the second against intervalMs.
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
    // Work of 4, 30, 5, 30, 6 has a median of 6, within the budget of 10; with 12 in place of 6
    // the median is 12 and the scale halves. Thirteen slow frames are a run of 5, 3 settling and
    // another run of 5, so they step twice, and twelve leave the second run one short. Frames
    // above 100 ms are left out altogether: counted, the three of 500 would have made the first
    // run slow.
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

TEST(RenderScaleSteps, ARunFarOverItsBudgetStepsFurtherAtOnceButNoFurtherThanTheDeepestStep) {
    RenderScaleSteps::Options o;
    o.budgetMs = 10;
    o.intervalMs = 20;
    o.run = 4;
    o.factor = 0.75;
    o.deepest = 0.5;
    o.ignoreAboveMs = 1000;
    // The scale applies to width and height, so the pixels go with its square: at twice the budget
    // the scale is the root of 10/20, about 0.71. Just over budget that root is 0.91, so the usual
    // 0.75 is taken. At nine times it would be 0.33, and the deepest step holds it at 0.5.
    struct Case {
        const char* name;
        Frame frame;
        double scale;
    } cases[] = {
        {"just over: the usual step", {12, 16}, 0.75},
        {"twice the budget: the scale whose pixels fit it", {20, 16}, std::sqrt(0.5)},
        {"four times: half the scale", {40, 16}, 0.5},
        {"nine times: no further than the deepest step", {90, 16}, 0.5},
        {"frames five times too far apart", {5, 100}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScaleSteps steps(o);
        int stepped = 0;
        // Four frames are exactly one run, so the scale must be reached in a single step.
        for (const Frame& f : repeated(c.frame, 4)) stepped += steps.frameTook(f.work, f.apart);
        EXPECT_EQ(stepped, 1);
        EXPECT_NEAR(steps.scale(), c.scale, 1e-9);
    }
}

TEST(RenderScaleSteps, SlowFramesSettleAfterAStepForNoLongerThanTheSettlingTime) {
    RenderScaleSteps::Options o;
    o.budgetMs = 10;
    o.run = 4;
    o.factor = 0.5;
    o.lowest = 0.1;
    o.ignoreAboveMs = 1000;
    o.settle = 60; // frames: at 20 a second, three seconds
    o.settleMs = 100;
    RenderScaleSteps steps(o);
    int stepped = 0, frames = 0;
    // Slow frames 50 ms apart: the first run steps; after 100 ms of settling (two frames, the
    // second of them judged) the next full run steps again.
    while (stepped < 2 && frames < 100) {
        stepped += steps.frameTook(30, 50);
        ++frames;
    }
    EXPECT_EQ(stepped, 2);
    EXPECT_EQ(frames, 4 + 1 + 4);
    EXPECT_DOUBLE_EQ(steps.scale(), 0.25);
}


// After the page's step up from its first frame, the frames that sharpen its pictures are left
// unjudged as after a step, and a run judged before it does not carry over.
TEST(RenderScaleSteps, FramesAfterASettleAreNotJudgedUntilTheySettle) {
    RenderScaleSteps::Options o;
    o.budgetMs = 10;
    o.run = 4;
    o.settle = 5;
    // Five frames 16 ms apart take 80 ms, far below this limit, so here the settling ends by its
    // frame count.
    o.settleMs = 1000;
    RenderScaleSteps steps(o);
    // Three frames leave the run of 4 one short. If settle() kept them, the first judged frame
    // after it would already step, at the sixth frame instead of the ninth.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(steps.frameTook(30, 16));
    steps.settle();
    int stepped = 0, frames = 0;
    while (stepped == 0 && frames < 50) {
        stepped += steps.frameTook(30, 16);
        ++frames;
    }
    EXPECT_EQ(frames, 5 + 4) << "the settling frames, then a whole run";
}

} // namespace
