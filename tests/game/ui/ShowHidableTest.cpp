// Animated panels over the real frame loop: the four states, the object and its companions
// switched at the right moments, completion at 99 % of the animator's state, and the caller
// errors.
#include "game/ui/ShowHidable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/LateCall.h"
#include "tests/support/TestEngine.h"

namespace game {
namespace {

// A panel whose animator and companions a test sets, as the scene editor would.
struct TestPanel : engine::ComponentType<TestPanel, ShowHidable> {
    static constexpr std::string_view kTypeName = "TestPanel";
    void setAnimator(engine::Animator* a) { anim = a; }
    void addCompanion(engine::GameObject& o) { dependObjects.push_back({&o}); }
    // Sets a state directly, without going through Show or Hide and the errors they raise, so a
    // test can repeat a state or enter one out of turn.
    void setState(ShowState s) { setCurrentShowState(s); }
};

// Shared set-up: a test calls make() first, because the pointers are null until then, and reads
// the results from `events` and `completed`.
struct Panels : ::testing::Test {
    testing_support::TestEngine t;
    engine::GameObject* object = nullptr;
    engine::GameObject* companion = nullptr;
    TestPanel* panel = nullptr;
    engine::Animator* animator = nullptr;
    // One entry for each show-state event, in order: true when the panel came on, false when it
    // went off.
    std::vector<bool> events;
    int completed = 0;

    // A closed panel, with a companion and, when asked, an animator whose states last 0.25 s.
    void make(bool withAnimator) {
        auto& s = t.engine.activeScene();
        companion = &s.createObject("shade");
        companion->setActive(false);
        object = &s.createObject("panel");
        object->setActive(false);
        panel = &object->addComponent<TestPanel>();
        panel->addCompanion(*companion);
        if (withAnimator) {
            animator = &object->addComponent<engine::Animator>();
            // The completion mark of 99 % falls at 0.2475 s, which at 60 frames a second lies
            // between frames 14 and 15.
            animator->states = {{"Show", 0.25f, 1, false}, {"Hide", 0.25f, 1, false}};
            panel->setAnimator(animator);
        }
        panel->subscribeShowStateChanged([this](IShowHideable&, bool on) { events.push_back(on); });
    }
    // Every callback made here adds to the one counter, so a test that passes several learns how
    // many completions ran, not which.
    std::function<void()> count() {
        return [this] { ++completed; };
    }
};

TEST_F(Panels, ShowingWithoutAnimationOrWithoutAnimatorOpensAndCompletesAtOnce) {
    for (bool animate : {false, true}) {
        SCOPED_TRACE(animate ? "animate, but no animator" : "no animation");
        // A fresh scene for the second case. The fixture's own records outlive the scene, so they
        // are cleared by hand.
        t.engine.newEmptyScene("panels");
        events.clear();
        completed = 0;
        make(false);
        panel->Show(animate, count());
        EXPECT_TRUE(object->activeSelf());
        EXPECT_TRUE(companion->activeSelf()) << "the companions come on with the panel";
        EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
        EXPECT_EQ(events, std::vector<bool>{true});
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(Panels, AnAnimatedShowCompletesOnTheFirstFrameAt99Percent) {
    make(true);
    panel->Show(true, count());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    EXPECT_TRUE(object->activeSelf());
    t.frames(14); // 14 / 60 s = 0.233 s of 0.25 s
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    t.frames(1); // 0.25 s played; the deferred call sees it next frame
    t.frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
    EXPECT_EQ(object->getComponent<LateCall>(), nullptr) << "the deferred call removed itself";
}

// Ten frames are 0.167 s, about 67 % of the hide state, so the object is still on and no event has
// been raised. Twenty are 0.333 s, past the end even with the extra frame the deferred call may
// take. The object, its companion, the event and the completion have all changed by then.
TEST_F(Panels, AnAnimatedHideKeepsThePanelUpUntilTheHideStateReaches99Percent) {
    make(true);
    panel->Show(false, nullptr);
    // Drops the event raised by the immediate Show, so that the list below holds only what Hide
    // raised.
    events.clear();
    panel->Hide(true, count());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::HideAnimation);
    t.frames(10);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(events.empty());
    t.frames(10);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(companion->activeSelf());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_EQ(events, std::vector<bool>{false});
    EXPECT_EQ(completed, 1);
}

// The list ends with a single true: setting Hide on a closed panel and Show on an open one add
// nothing, and HideAnimation changes the state without an event.
TEST_F(Panels, SettingTheStateItAlreadyHasRaisesNoEvent) {
    make(false);
    panel->setState(ShowState::Hide);
    EXPECT_TRUE(events.empty());
    panel->Show(false, nullptr);
    panel->setState(ShowState::Show);
    panel->setState(ShowState::HideAnimation); // never switches the object
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_TRUE(object->activeSelf());
}

// A panel still in its show animation already counts as open, so the second Show throws and leaves
// the first one running. Twenty frames outlast the 0.25 s animation, so a callback kept from a
// refused call would have raised the count above 1.
TEST_F(Panels, ShowingAnOpenPanelOrHidingAClosedOneFailsAndChangesNothing) {
    make(true);
    EXPECT_THROW(panel->Hide(true, count()), InvalidOperation);
    EXPECT_FALSE(object->activeSelf());
    panel->Show(true, count());
    EXPECT_THROW(panel->Show(true, count()), InvalidOperation);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    t.frames(20);
    EXPECT_EQ(completed, 1) << "only the first show completes";
}

// Unlike a repeated Show, a Hide is accepted during either animation. Each new call replaces the
// pending completion: the show is dropped at 5 frames, the first hide 5 frames later, and only the
// last one has the time to finish. Separate counters tell which callback ran.
TEST_F(Panels, AHideCancelsAPendingShowAndTwoHidesLeaveOnlyTheSecondCompletion) {
    make(true);
    int showDone = 0, firstHide = 0, secondHide = 0;
    panel->Show(true, [&] { ++showDone; });
    t.frames(5);
    panel->Hide(true, [&] { ++firstHide; });
    t.frames(5);
    panel->Hide(true, [&] { ++secondHide; });
    t.frames(30);
    EXPECT_EQ(showDone, 0);
    EXPECT_EQ(firstHide, 0);
    EXPECT_EQ(secondHide, 1);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
}

TEST(LateCalls, OneMadeWithoutAnObjectLivesOnItsOwnObjectAndGoesWithItAfterItsAction) {
    testing_support::TestEngine t;
    bool flag = false;
    int ran = 0;
    LateCall& call = LateCall::Create(t.engine, nullptr);
    // The Ref turns false once its object is destroyed, so it can be tested after the action has
    // run, when `call` itself must no longer be used.
    engine::Ref<engine::GameObject> own(&call.gameObject());
    EXPECT_EQ(own->name(), "LateCall");
    EXPECT_TRUE(call.isMineObject());
    call.Call([&] { return flag; }, [&] { ++ran; });
    t.frames(3);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(own);
    flag = true;
    t.frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(own) << "its object is destroyed with it";
    // The condition stays true, so further frames would run the action again if the call were
    // still alive.
    t.frames(3);
    EXPECT_EQ(ran, 1);
}

TEST(LateCalls, AConditionAlreadyTrueRunsInTheSameFrameAndOnAGivenObjectOnlyTheComponentGoes) {
    testing_support::TestEngine t;
    auto& host = t.engine.activeScene().createObject("host");
    int ran = 0;
    LateCall& call = LateCall::Create(t.engine, &host);
    EXPECT_FALSE(call.isMineObject());
    // Taken before Call, because the component is already gone when Call returns.
    engine::Ref<LateCall> ref(&call);
    call.Call([] { return true; }, [&] { ++ran; });
    EXPECT_EQ(ran, 1) << "the first test is made inside Call";
    EXPECT_FALSE(ref);
    // The removal has two steps: getComponent stops finding the component at once, while its entry
    // in the host's list is checked only after frames have run.
    EXPECT_EQ(host.getComponent<LateCall>(), nullptr);
    EXPECT_FALSE(host.destroyed());
    t.frames(2);
    EXPECT_EQ(host.components().size(), 0u) << "freed with the frame's destroyed objects";
}

// No frame is run, so the error has to come from the call itself and not from a later test of the
// condition.
TEST(LateCalls, ACallWithoutAConditionIsACallersError) {
    testing_support::TestEngine t;
    EXPECT_THROW(LateCall::Create(t.engine, nullptr).Call(nullptr, [] {}), std::invalid_argument);
}

} // namespace
} // namespace game
