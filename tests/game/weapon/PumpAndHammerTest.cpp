// The pump of a pump-action shotgun worked by hand, the pump toggle, and the revolver's hammer
// cocked and let down by taps.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Rest at kSlideAt.x; the eject point 1.3 behind it, full back 1.8 behind it.
constexpr float kEjectBehind = 1.3f;
// The 0.5 between the two marks is what lets a test cross the eject point without touching full
// back, and so tell which of the two caused an effect.
constexpr float kFullBehind = 1.8f;

// Six shells unless a test asks for fewer, so that it can run the gun dry. The mode is 2 because
// the tests fire in it; mode 1 is the lock, which one toggle test sets by hand.
GunConfig pumpGun(int count = 6) {
    GunConfig config;
    config.family = Family::PumpShotgun;
    config.Count = count;
    // This is the fire delay, and also the length of the pump toggle's motion. At 64 frames a
    // second it lasts about 19 frames, so the usual wait of 30 frames (0.47 s) outlasts it.
    config.delayedTimeMain = 0.3f;
    config.SetModeOfFire = 2;
    return config;
}

// Adds the shotgun's own signs to the drag driver. The pull, release and case counts come from
// recorded events and keep growing over a test, so a test that pumps more than once must compare
// with an earlier reading.
struct PumpDriver : DragDriver {
    explicit PumpDriver(GunConfig config = pumpGun()) : DragDriver(std::move(config)) {}
    game::Prebacaj& w() { return weapon(); }
    engine::GameObject& cartridge() { return object("parts/pivot/cartridge"); }
    std::size_t pulls() const { return soundFrames("sounds/rep pull").size(); }
    std::size_t releases() const { return soundFrames("sounds/rep release").size(); }
    std::size_t cases() const { return events("particle", "shells").size(); }
    // Holds the trigger for one frame, then waits out the fire delay so that the next call is not
    // refused because of it. It does not check that a shot came: on a gun that is not ready the
    // same call gives a click.
    void fire() {
        pressTrigger();
        frame();
        release();
        frames(30);
    }
    // Back to full back and forward to rest, slowly, and let go.
    void pump() {
        // Both drags overshoot on purpose. 2.0 behind is past full back at 1.8, and 0.5 ahead is
        // past rest, so the slide is held at its two ends and surely crosses the eject point both
        // ways.
        grab();
        dragTo(kSlideAt.x - 2.0f);
        dragTo(kSlideAt.x + 0.5f);
        letGo();
        frames(30);
    }
};

// Follows one stroke position by position, because each effect belongs to its own point: the shell
// leaves at 1.3 going back, the next is fed at 1.3 going forward, and readiness comes only at
// rest.
TEST(Pump, AStrokeAfterAShotEjectsTheShellGoingBackFeedsGoingForwardAndIsReadyAtRest) {
    PumpDriver gun;
    game::Prebacaj& w = gun.w();
    game::Repertir& pump = gun.handle();
    gun.fire();
    ASSERT_EQ(gun.shots(), 1u);
    ASSERT_TRUE(w.isFired);
    ASSERT_FALSE(w.readyToFire);
    EXPECT_EQ(w.countt, 6) << "the fired shell stays counted until the pump takes it out";

    gun.grab();
    gun.dragTo(kSlideAt.x - 0.5f);
    EXPECT_FALSE(pump.repRealeaseBool) << "off rest";
    EXPECT_EQ(gun.pulls(), 0u);
    // Just 0.05 past the eject point and well short of full back, so whatever changes here is due
    // to the eject point alone.
    gun.dragTo(kSlideAt.x - kEjectBehind - 0.05f);
    EXPECT_EQ(gun.pulls(), 1u) << "the eject point";
    EXPECT_EQ(w.countt, 5);
    EXPECT_EQ(gun.text("Canvas/status/Text"), "5");
    EXPECT_FALSE(gun.cartridge().activeSelf());
    EXPECT_EQ(gun.cases(), 1u);
    EXPECT_TRUE(pump.firstTimeRep);
    EXPECT_TRUE(w.isFired) << "the chamber is not fed yet";

    gun.dragTo(kSlideAt.x - 2.5f);
    EXPECT_EQ(gun.x(), kSlideAt.x - kFullBehind);
    EXPECT_EQ(gun.pulls(), 1u) << "full back adds nothing once the eject point has armed the stroke";

    // Now 1.25 behind rest, just ahead of the eject point. Feeding clears the fired mark here,
    // while readiness and the release sound still wait for rest.
    gun.dragTo(kSlideAt.x - kEjectBehind + 0.05f);
    EXPECT_TRUE(gun.cartridge().activeSelf()) << "fed going forward";
    EXPECT_FALSE(w.isFired);
    EXPECT_FALSE(w.readyToFire) << "not ready off rest";
    EXPECT_EQ(gun.releases(), 0u);

    gun.dragTo(kSlideAt.x + 0.5f);
    EXPECT_EQ(gun.x(), kSlideAt.x);
    EXPECT_EQ(gun.releases(), 1u) << "at rest";
    EXPECT_TRUE(w.readyToFire);
    EXPECT_TRUE(pump.repRealeaseBool);
    gun.letGo();
    gun.frames(30);
    EXPECT_EQ(gun.x(), kSlideAt.x);

    gun.fire();
    EXPECT_EQ(gun.shots(), 2u) << "a pumped gun fires again";
    EXPECT_EQ(gun.stock(), 100) << "the pump's shots spend nothing";
}

// Each round of the loop fires one shell and pumps it out, so the count goes 3, 2, 1, 0. The last
// pump has nothing to feed, which leaves the gun not ready, and the next pull clicks.
TEST(Pump, EveryShellCanBeFiredAndPumpedOutUntilTheGunOnlyClicks) {
    PumpDriver gun(pumpGun(3));
    for (int i = 0; i < 3; ++i) {
        gun.fire();
        gun.pump();
    }
    EXPECT_EQ(gun.shots(), 3u);
    EXPECT_EQ(gun.w().countt, 0);
    EXPECT_FALSE(gun.w().readyToFire);
    EXPECT_FALSE(gun.cartridge().activeSelf()) << "nothing left to feed";
    gun.fire();
    EXPECT_EQ(gun.shots(), 3u);
    EXPECT_EQ(gun.clicks(), 1u);
}

TEST(Pump, PumpedEmptyItPlaysThePullAndEjectsNothing) {
    // With a single shell the first pump ejects the fired one and the second pump works on an
    // empty gun.
    PumpDriver gun(pumpGun(1));
    gun.fire();
    gun.pump();
    ASSERT_EQ(gun.w().countt, 0);
    ASSERT_FALSE(gun.handle().firstTimeRep);
    // Taken after the first pump, which has already added a pull sound and a case of its own.
    const auto pulls = gun.pulls(), cases = gun.cases();
    gun.pump();
    EXPECT_EQ(gun.pulls(), pulls + 1);
    EXPECT_EQ(gun.cases(), cases);
    EXPECT_EQ(gun.w().countt, 0);
    EXPECT_FALSE(gun.handle().firstTimeRep);
    EXPECT_FALSE(gun.w().readyToFire);
}

// The pump does not ask whether the round was fired: the count drops from 6 to 5 and a case flies
// out, yet no shot is recorded and the stock stays at 100.
TEST(Pump, PumpedWithoutFiringItThrowsOutTheLiveRoundAndChambersTheNext) {
    PumpDriver gun;
    ASSERT_TRUE(gun.w().readyToFire);
    gun.pump();
    EXPECT_EQ(gun.w().countt, 5);
    EXPECT_EQ(gun.cases(), 1u);
    EXPECT_TRUE(gun.w().readyToFire);
    EXPECT_TRUE(gun.cartridge().activeSelf());
    EXPECT_EQ(gun.stock(), 100);
    EXPECT_EQ(gun.shots(), 0u);
}

TEST(Pump, LetGoHalfWayItStaysThereAndIsNotReadyUntilPushedHome) {
    PumpDriver gun;
    game::Prebacaj& w = gun.w();
    gun.fire();
    gun.grab();
    gun.dragTo(kSlideAt.x - kFullBehind);
    // 0.6 behind rest is already ahead of the eject point at 1.3, so the stroke has passed its
    // feeding point. Only the last stretch to rest is missing, and that alone keeps the gun from
    // firing.
    gun.dragTo(kSlideAt.x - 0.6f);
    gun.letGo();
    // Nearly a second, long enough for a return motion to show if there were one.
    gun.frames(60);
    EXPECT_FLOAT_EQ(gun.x(), kSlideAt.x - 0.6f) << "no return motion";
    EXPECT_FALSE(gun.handle().lockedTouch);
    EXPECT_FALSE(w.readyToFire);
    gun.fire();
    EXPECT_EQ(gun.shots(), 1u);
    EXPECT_EQ(gun.clicks(), 1u) << "not ready";

    gun.grab();
    // Pushing forward is enough to finish the stroke; the pump need not be drawn back again.
    gun.dragTo(kSlideAt.x + 0.5f);
    gun.letGo();
    EXPECT_TRUE(w.readyToFire);
    gun.fire();
    EXPECT_EQ(gun.shots(), 2u);
}

// --- the pump toggle

struct ToggleDriver : PumpDriver {
    using PumpDriver::PumpDriver;
    // One call of the toggle, then long enough for its motion (the fire delay) to end.
    void toggle(int settle = 30) {
        handle().ShotGun();
        frames(settle);
    }
};

// The toggle runs by time rather than by the finger's position. The flags flip at the call, the
// shell leaves at half the travel, and the weapon stays locked until the action stops.
TEST(PumpToggle, OpensByItsTravelEjectingHalfWayAndClosesFeedingAndReady) {
    GunConfig config = pumpGun();
    config.family = Family::Shotgun;
    ToggleDriver gun(config);
    game::Prebacaj& w = gun.w();
    game::Repertir& action = gun.handle();
    action.ShotGun();
    EXPECT_TRUE(action.isPumped);
    EXPECT_TRUE(w.isOptions) << "the weapon is locked while the action moves";
    gun.frames(9); // half the fire delay, at 64 frames a second
    EXPECT_EQ(w.countt, 6);
    // Half of 0.3 s is 0.15 s. Nine frames make 0.141 s and the tenth makes 0.156 s, so the
    // ejection falls in this frame.
    gun.frame();
    EXPECT_EQ(w.countt, 5) << "ejected half way";
    EXPECT_EQ(gun.pulls(), 1u);
    EXPECT_EQ(gun.cases(), 1u);
    EXPECT_FALSE(gun.cartridge().activeSelf());
    EXPECT_EQ(gun.text("Canvas/status/Text"), "5");
    EXPECT_FALSE(w.readyToFire) << "the chambered round is gone";
    gun.frames(20);
    EXPECT_FLOAT_EQ(gun.x(), kSlideAt.x - kFullBehind);
    EXPECT_FALSE(w.isOptions);

    gun.toggle();
    EXPECT_FALSE(action.isPumped);
    EXPECT_EQ(gun.x(), kSlideAt.x);
    EXPECT_TRUE(gun.cartridge().activeSelf());
    EXPECT_TRUE(w.readyToFire);
    EXPECT_EQ(gun.releases(), 1u);
    gun.fire();
    EXPECT_EQ(gun.shots(), 1u);
}

// Calls during the motion are dropped, not queued: after the first pair the action settles fully
// open, and after the second fully closed. It is tried in both directions, 5 frames and 3 frames
// into a motion of about 19.
TEST(PumpToggle, ASecondCallWhileTheActionMovesIsIgnored) {
    ToggleDriver gun;
    game::Repertir& action = gun.handle();
    action.ShotGun();
    gun.frames(5);
    action.ShotGun();
    EXPECT_TRUE(action.isPumped) << "still opening";
    gun.frames(30);
    EXPECT_FLOAT_EQ(gun.x(), kSlideAt.x - kFullBehind);
    action.ShotGun();
    EXPECT_FALSE(action.isPumped);
    gun.frames(3);
    action.ShotGun();
    EXPECT_FALSE(action.isPumped) << "still closing";
    gun.frames(30);
    EXPECT_EQ(gun.x(), kSlideAt.x);
}

TEST(PumpToggle, OnLockItNeitherFeedsNorMakesTheWeaponReady) {
    ToggleDriver gun;
    game::Prebacaj& w = gun.w();
    w.modeOfFire = 1;
    gun.toggle();
    gun.toggle();
    EXPECT_FALSE(gun.cartridge().activeSelf());
    EXPECT_FALSE(w.readyToFire);
    EXPECT_EQ(gun.releases(), 1u) << "the action still closes with its sound";
    // Leaving the lock does not by itself make the weapon ready. The closing stroke was made on
    // lock and fed nothing, so the pull gives no shot.
    w.modeOfFire = 2;
    gun.fire();
    EXPECT_EQ(gun.shots(), 0u);
}

TEST(PumpToggle, AClosedEmptyActionIsNotReady) {
    GunConfig config = pumpGun(1);
    config.family = Family::Shotgun;
    ToggleDriver gun(config);
    game::Prebacaj& w = gun.w();
    gun.toggle();
    ASSERT_EQ(w.countt, 0);
    // Set by hand so that the false found below must have been written by the closing action, not
    // left over from the opening one.
    w.readyToFire = true; // however it came to be set
    gun.toggle();
    EXPECT_FALSE(w.readyToFire);
    EXPECT_FALSE(gun.cartridge().activeSelf());
}

TEST(PumpToggle, OnAPumpGunAFedShellClearsTheFiredMarkSoTheGunFiresAgain) {
    ToggleDriver gun;
    gun.fire();
    ASSERT_TRUE(gun.w().isFired);
    // The first call opens the action and takes out the fired shell, 6 to 5; the second closes it
    // and feeds the next, which clears the mark.
    gun.toggle();
    gun.toggle();
    EXPECT_FALSE(gun.w().isFired);
    EXPECT_EQ(gun.w().countt, 5);
    gun.fire();
    EXPECT_EQ(gun.shots(), 2u);
}

// --- the revolver's hammer

struct HammerDriver : DragDriver {
    HammerDriver() : DragDriver(revolver()) {}
    // Static because the constructor calls it to build the base class, before this object's own
    // part exists.
    static GunConfig revolver() {
        GunConfig config;
        config.family = Family::Revolver;
        config.Count = 5;
        config.delayedTimeMain = 0.2f;
        config.SetModeOfFire = 2;
        return config;
    }
    // Euler angles come back between 0 and 360, so a hammer slightly past zero would read as
    // nearly a full turn. Above 180 a whole turn is taken off: 350 becomes -10, and comparisons
    // such as "below 30" hold.
    float angle() {
        float z = part().localRotation().eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    void tap() {
        grab();
        letGo();
    }
};

// lockedTouch flips at the tap itself and the turn follows, with isOptions set while it lasts. So
// the flag tells where the hammer is going, and the angle tells where it is.
TEST(RevolverHammer, ATapCocksItWithAClickAndTheNextLetsItDownSilently) {
    HammerDriver gun;
    game::Repertir& hammer = gun.handle();
    gun.tap();
    EXPECT_TRUE(hammer.lockedTouch);
    EXPECT_TRUE(hammer.isOptions);
    EXPECT_EQ(gun.clicks(), 1u);
    gun.frames(19); // 0.3 s at 64 frames a second, and the frame of its end
    EXPECT_NEAR(gun.angle(), 30.0f, 1e-3f);
    EXPECT_FALSE(hammer.isOptions);
    EXPECT_TRUE(hammer.lockedTouch) << "a revolver's hammer stays cocked";

    gun.tap();
    EXPECT_FALSE(hammer.lockedTouch);
    gun.frames(19);
    EXPECT_NEAR(gun.angle(), 0.0f, 1e-3f);
    EXPECT_EQ(gun.clicks(), 1u) << "let down without a sound";
    EXPECT_EQ(gun.soundFrames("sounds/rep release").size(), 0u);
    EXPECT_EQ(gun.shots(), 0u);
}

TEST(RevolverHammer, ATapDuringItsTurnIsIgnoredAndTheNextAfterItToggles) {
    HammerDriver gun;
    game::Repertir& hammer = gun.handle();
    gun.tap();
    gun.frames(5);
    // Five frames are about 0.08 s into a turn of 0.3 s. Had this tap counted, lockedTouch would
    // have gone back to false.
    gun.tap();
    EXPECT_TRUE(hammer.lockedTouch) << "still cocking";
    EXPECT_EQ(gun.clicks(), 1u);
    gun.frames(20);
    EXPECT_NEAR(gun.angle(), 30.0f, 1e-3f);
    gun.tap();
    EXPECT_FALSE(hammer.lockedTouch);
}

TEST(RevolverHammer, ADragNeverMovesItAndTheCockedHammerFallsOnThePull) {
    HammerDriver gun;
    game::Repertir& hammer = gun.handle();
    // The grab and release around the drag still count as a tap, which is how the hammer comes to
    // be cocked below although its position never changes.
    gun.grab();
    gun.dragTo(kSlideAt.x - 1.5f);
    EXPECT_EQ(gun.part().localPosition(), kSlideAt);
    gun.letGo();
    gun.frames(30);
    EXPECT_EQ(gun.part().localPosition(), kSlideAt);
    ASSERT_TRUE(hammer.lockedTouch);

    // Single action: the cocked hammer falls without rising first.
    gun.pressTrigger();
    gun.frame();
    gun.release();
    // Checked after a single frame: a hammer that had to rise first would not be below its cocked
    // angle of 30 yet.
    EXPECT_LT(gun.angle(), 30.0f);
    gun.frames(30);
    EXPECT_FALSE(hammer.lockedTouch);
    EXPECT_EQ(gun.shots(), 1u);
}

} // namespace
} // namespace weapon_test
