#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct RoutineOwner : ComponentType<RoutineOwner, Behaviour> {
    static constexpr std::string_view kTypeName = "RoutineOwner";
};

// A scheduler of its own, driven by hand with the frame it is told: the engine only supplies a
// live scene for the owner.
struct Scheduler : ::testing::Test {
    testing_support::TestEngine t;
    RoutineScheduler scheduler;
    RoutineOwner* owner = nullptr;
    std::vector<std::string> log;

    void SetUp() override { owner = &t.engine.newEmptyScene("routines").createObject("owner").addComponent<RoutineOwner>(); }
    static Time frame(std::uint64_t n) {
        Time time;
        time.frameCount = n;
        return time;
    }
};

Routine child(std::vector<std::string>* log, int n) {
    log->push_back("child " + std::to_string(n) + " first");
    co_await nextFrame();
    log->push_back("child " + std::to_string(n) + " second");
}

// Starts enough routines to make the scheduler's list grow while it is being resumed.
Routine parent(RoutineScheduler* scheduler, Behaviour* owner, std::vector<std::string>* log) {
    co_await nextFrame();
    for (int i = 0; i < 8; ++i) scheduler->start(*owner, child(log, i), Scheduler::frame(1)); // started while frame 1 runs
    log->push_back("parent done");
}

Routine failsAtOnce() {
    throw std::runtime_error("jammed at once");
    co_return;
}

Routine failsAfterAFrame() {
    co_await nextFrame();
    throw std::runtime_error("jammed later");
}

Routine logsAfterAFrame(std::vector<std::string>* log) {
    co_await nextFrame();
    log->push_back("still running");
}

TEST_F(Scheduler, RoutinesStartedByARunningRoutineRunTheirFirstStepAtOnceAndTheRestInTheNextPass) {
    scheduler.start(*owner, parent(&scheduler, owner, &log), frame(0));
    scheduler.resumeDue(frame(1));
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log.front(), "child 0 first");
    EXPECT_EQ(log.back(), "parent done");
    // The parent has ended even though its place in the list moved while it ran.
    EXPECT_EQ(scheduler.running(), 8u);

    log.clear();
    scheduler.resumeDue(frame(2));
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log.front(), "child 0 second");
    EXPECT_EQ(log.back(), "child 7 second");
    EXPECT_EQ(scheduler.running(), 0u);
}

TEST_F(Scheduler, ARoutineThatThrowsPassesItsErrorOnOnceAndTheOthersCarryOn) {
    EXPECT_THROW(
        {
            try {
                scheduler.start(*owner, failsAtOnce(), frame(0));
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "jammed at once");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(scheduler.running(), 0u);

    scheduler.start(*owner, failsAfterAFrame(), frame(0));
    scheduler.start(*owner, logsAfterAFrame(&log), frame(0));
    EXPECT_THROW(scheduler.resumeDue(frame(1)), std::runtime_error);
    EXPECT_EQ(scheduler.running(), 1u);
    EXPECT_TRUE(log.empty());

    // The failed routine is gone: the next pass resumes only the other one.
    EXPECT_NO_THROW(scheduler.resumeDue(frame(2)));
    EXPECT_EQ(log, std::vector<std::string>{"still running"});
    EXPECT_EQ(scheduler.running(), 0u);
}

} // namespace
