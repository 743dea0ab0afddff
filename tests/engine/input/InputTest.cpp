/*
 * Checks how queued input events turn into the state a game reads each frame. Events wait until
 * beginFrame, which applies them and works out what went down or up in that frame, so the tests
 * queue, call beginFrame and then assert. Touches feed the same pointer state as mouse button 0,
 * and claimPress hides a press from the getMouseButton calls while pressedThisFrame, held and
 * releasedThisFrame still report it.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;

namespace {

TEST(Input, DownAndUpHoldForTheFrameInWhichTheyHappen) {
    Input in;
    in.queuePointerPosition({10, 20});
    in.queuePointerButton(0, true);
    in.queueKey("escape", true);
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_TRUE(in.getMouseButton(0));
    EXPECT_TRUE(in.getKeyDown("escape"));
    EXPECT_EQ(in.mousePosition().y, 20);
    // With nothing new queued, the down flags lapse but the held state stays until a release is
    // queued.
    in.beginFrame();
    EXPECT_FALSE(in.getMouseButtonDown(0));
    EXPECT_TRUE(in.getMouseButton(0));
    EXPECT_TRUE(in.getKey("escape"));
    EXPECT_FALSE(in.getKeyDown("escape"));
    in.queuePointerButton(0, false);
    in.queueKey("escape", false);
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonUp(0));
    EXPECT_TRUE(in.getKeyUp("escape"));
    EXPECT_FALSE(in.getKey("escape"));
    EXPECT_FALSE(in.getMouseButtonDown(5)); // no such button: never down
}

TEST(Input, TheFirstTouchDrivesThePrimaryPointerAndMultiTouchCanBeSwitchedOff) {
    for (bool multi : {true, false}) {
        Input in;
        in.setMultiTouchEnabled(multi);
        in.queueTouchBegin(1, {100, 100});
        in.queueTouchBegin(2, {300, 300});
        in.beginFrame();
        EXPECT_TRUE(in.getMouseButtonDown(0));
        // With multi-touch off the second finger is not recorded, so only finger 1 counts.
        EXPECT_EQ(in.touchCount(), multi ? 2 : 1);
        EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
        // The move is given as an offset, not a position: 100 + 5 puts the pointer at x 105.
        in.queueTouchMove(1, {5, -5});
        in.beginFrame();
        EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
        EXPECT_EQ(in.touches()[0].deltaPosition.x, 5);
        EXPECT_EQ(in.mousePosition().x, 105);
        in.queueTouchEnd(1);
        in.beginFrame();
        EXPECT_TRUE(in.getMouseButtonUp(0));
        // The frame after the end drops finger 1, leaving finger 2 if it was recorded, otherwise
        // none.
        in.beginFrame();
        EXPECT_EQ(in.touchCount(), multi ? 1 : 0); // ended touches are gone a frame later
    }
}

TEST(Input, AReleaseQueuedWithItsPressWaitsAFrameAndWhatFollowsItKeepsItsOrder) {
    Input in;
    in.queuePointerPosition({10, 10});
    in.queuePointerButton(0, true);
    in.queuePointerButton(0, false);
    in.queuePointerPosition({50, 60});
    in.queueKey("space", true);
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition().x, 10); // the press is seen where it happened
    EXPECT_FALSE(in.getKeyDown("space"));
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition().x, 50);
    EXPECT_TRUE(in.getKeyDown("space"));
    // A release of a button held since an earlier frame is not held back.
    in.queuePointerButton(1, true);
    in.beginFrame();
    in.queuePointerButton(1, false);
    // The first release ends the press of an earlier frame and applies at once, as does the new
    // press. The second release belongs to a press of this same frame, so it waits: this frame
    // reads up, down and held together, and the next one reads up.
    in.queuePointerButton(1, true);
    in.queuePointerButton(1, false);
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonUp(1));
    EXPECT_TRUE(in.getMouseButtonDown(1));
    EXPECT_TRUE(in.getMouseButton(1));
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonUp(1));
    EXPECT_FALSE(in.getMouseButton(1));
}

TEST(Input, APressAControlClaimsIsHiddenFromTheGameUntilItsReleaseAndTheNextPressIsNot) {
    Input in;
    in.queuePointerButton(0, true);
    in.beginFrame();
    in.claimPress(0);
    EXPECT_FALSE(in.getMouseButtonDown(0));
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_TRUE(in.pressedThisFrame(0)); // the controls still see it
    in.beginFrame();
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_TRUE(in.held(0));
    in.claimPress(0); // only a press of this frame can be claimed
    in.queuePointerButton(0, false);
    in.queuePointerButton(0, true); // released and pressed again within one frame
    in.beginFrame();
    EXPECT_TRUE(in.releasedThisFrame(0));
    EXPECT_FALSE(in.getMouseButtonUp(0)) << "the claimed press's release is hidden too";
    EXPECT_TRUE(in.getMouseButtonDown(0)) << "the new press starts unclaimed";
    // This release belongs to the unclaimed second press, so the game sees it.
    in.queuePointerButton(0, false);
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonUp(0));
    // The first finger presses the primary pointer; claiming it hides the pointer's press.
    in.queueTouchBegin(4, {1, 1});
    in.beginFrame();
    EXPECT_EQ(in.pointerFinger(), 4);
    in.claimPress(0);
    in.queueTouchEnd(4);
    in.beginFrame();
    EXPECT_FALSE(in.getMouseButtonUp(0));
    EXPECT_EQ(in.pointerFinger(), -1);
}

} // namespace
