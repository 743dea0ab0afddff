// The trigger lever: pulled while a press that began on the trigger lasts, back at rest when it
// ends; turning or sliding, with a second trigger turning beside it.
#include <gtest/gtest.h>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Checks the trigger lever's movement by counting frames against its pull and return times.
// LeverDriver loads a gun with the lever's fields given as text, in a mode where a press only
// clicks, so nothing but the lever moves the trigger. Each test presses, runs frames and compares
// the trigger's angle or position with its rest or pulled value. The pull and the return run
// separately and may overlap, which the last test depends on.
float zAngle(const engine::Transform& t) {
    float z = t.rotation().eulerAngles().z;
    // Brings the angle into a signed range, so a pull that reads as 342 degrees compares as -18.
    return z > 180 ? z - 360 : z;
}

struct LeverDriver : GunDriver {
    explicit LeverDriver(std::map<std::string, std::string> fields, bool second = false) {
        // A power of two is exact in a float, so adding up frame times brings in no rounding and
        // the frame counts below stay stable.
        dt = 1.0f / 64.0f;
        GunConfig config;
        config.SetModeOfFire = 1; // safe: the presses only click, the lever is what is watched
        config.triggerLever = true;
        config.triggerLeverFields = std::move(fields);
        config.secondTrigger = second;
        load(config);
        frames(10);
    }
    engine::Transform& trigger() { return object("trigger").transform(); }
};

TEST(TriggerLever, APressPullsTheTriggerAndTheReleaseReturnsIt) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> fields;
        // The smallest number of frames that covers each time: 0.07 s needs 5 (0.078 s, as 4 give
        // 0.0625), and 0.1 s needs 7 (0.109 s, as 6 give 0.094).
        int pullFrames, returnFrames; // at 64 frames a second, the first inside the press's frame
        float pulledAngle;
        engine::Vector3 pulledAt;
    } cases[] = {
        {"turning", {}, 5, 7, -18, kTriggerAt}, // 0.07 s, 0.1 s
        {"turning 25", {{"animationValue", "25"}}, 5, 7, -25, kTriggerAt},
        {"sliding", {{"isRotateType", "false"}, {"animationValue", "0.3"}}, 4, 7, 0, kTriggerAt - engine::Vector3{0.3f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeverDriver gun(c.fields);
        engine::Transform& t = gun.trigger();
        gun.pressTrigger();
        gun.frame();
        EXPECT_TRUE(gun.triggerLever().isTouching);
        // One frame of the pull has already run above, hence the minus one.
        gun.frames(c.pullFrames - 1);
        EXPECT_NEAR(zAngle(t), c.pulledAngle, 1e-3f) << "pulled";
        EXPECT_NEAR(t.localPosition().x, c.pulledAt.x, 1e-5f);
        gun.frames(20);
        EXPECT_NEAR(zAngle(t), c.pulledAngle, 1e-3f) << "held while the finger stays down";
        gun.release();
        gun.frame();
        EXPECT_FALSE(gun.triggerLever().isTouching);
        // With the release frame this makes six of the seven return frames, so the lever must
        // still be moving; the single frame after the next check finishes the return.
        gun.frames(c.returnFrames - 2);
        // Adds the angle and the offset so that one check serves both the turning and the sliding
        // cases.
        EXPECT_GT(std::fabs(zAngle(t)) + std::fabs(t.localPosition().x - kTriggerAt.x), 1e-4f) << "still returning";
        gun.frame();
        EXPECT_NEAR(zAngle(t), 0.0f, 1e-3f) << "at rest";
        EXPECT_NEAR(t.localPosition().x, kTriggerAt.x, 1e-5f);
        EXPECT_EQ(gun.clicks(), 1u) << "the same press reached the weapon";
    }
}

TEST(TriggerLever, ASecondTriggerTurnsWithTheFirst) {
    LeverDriver gun({{"secondTriggerRotation", "12"}}, true);
    engine::Transform& second = gun.object("second trigger").transform();
    gun.pressTrigger();
    gun.frame();
    gun.frame(); // 0.03 s: two frames
    EXPECT_NEAR(zAngle(second), 12.0f, 1e-3f);
    gun.release();
    gun.frames(8);
    EXPECT_NEAR(zAngle(second), 0.0f, 1e-3f);
}

TEST(TriggerLever, APressThatStartsElsewhereDoesNotMoveIt) {
    LeverDriver gun({});
    gun.pressAt(kTriggerAt + engine::Vector3{3, 0, 0});
    gun.frame();
    // The pointer slides onto the trigger while still pressed; only where the press began may
    // count.
    gun.t.engine.input().queuePointerPosition(gun.screenPointOf(kTriggerAt));
    gun.frame();
    gun.release();
    gun.frames(10);
    EXPECT_FALSE(gun.triggerLever().isTouching);
    EXPECT_NEAR(zAngle(gun.trigger()), 0.0f, 1e-6f);
    EXPECT_EQ(gun.engine().runningRoutines(), 0u) << "no return was started either";
}

TEST(TriggerLever, ATriggerBeyondAHundredUnitsIsNotPulledThoughTheWeaponStillHearsIt) {
    // Uses the plain GunDriver because LeverDriver loads its own config in the constructor,
    // leaving no chance to move the trigger.
    GunDriver gun;
    GunConfig config;
    config.SetModeOfFire = 1;
    config.triggerLever = true;
    config.tamper = [](engine::Scene& s) {
        s.findWithTag("tr")->transform().setLocalPosition(kTriggerAt + engine::Vector3{0, 0, 95});
    };
    gun.load(config);
    gun.frames(10);
    gun.pressAt(kTriggerAt + engine::Vector3{0, 0, 95});
    gun.frame();
    gun.frames(10);
    EXPECT_FALSE(gun.triggerLever().isTouching);
    EXPECT_NEAR(zAngle(gun.object("trigger").transform()), 0.0f, 1e-6f);
    EXPECT_EQ(gun.clicks(), 1u) << "the weapon's own test reaches 1000 units";
}

TEST(TriggerLever, DisabledItIgnoresPressesAndReleases) {
    LeverDriver gun({});
    gun.triggerLever().DisableTouch(true);
    gun.pressTrigger();
    gun.frames(10);
    EXPECT_FALSE(gun.triggerLever().isTouching);
    EXPECT_NEAR(zAngle(gun.trigger()), 0.0f, 1e-6f);
    // Released while still disabled, so that touch is enabled again with no press in progress and
    // the next pull comes from a fresh one.
    gun.release();
    gun.frame();
    gun.triggerLever().DisableTouch(false);
    gun.pressTrigger();
    gun.frames(10);
    EXPECT_NEAR(zAngle(gun.trigger()), -18.0f, 1e-3f);
}

TEST(TriggerLever, ASlidingTriggerAlwaysPullsFromRestAndReturnsFromThePulledPoint) {
    LeverDriver gun({{"isRotateType", "false"}, {"animationValue", "0.3"}});
    engine::Transform& t = gun.trigger();
    gun.pressTrigger();
    gun.frames(10);
    gun.release();
    gun.frames(2); // part way back
    const float partWay = t.localPosition().x;
    ASSERT_GT(partWay, kTriggerAt.x - 0.3f);
    ASSERT_LT(partWay, kTriggerAt.x);
    // Two of the return's seven frames are spent. The new pull needs four and ends on the sixth
    // frame after the release, one before the return, so the trigger finishes at rest although it
    // is pressed.
    gun.pressTrigger();
    gun.frame();
    // The new pull restarts from rest while the return goes on: the one that ends last wins.
    gun.frames(10);
    EXPECT_NEAR(t.localPosition().x, kTriggerAt.x, 1e-5f) << "the return ended after the pull";
}

} // namespace
} // namespace weapon_test
