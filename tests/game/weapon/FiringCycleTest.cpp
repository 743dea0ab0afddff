// The trigger and the firing cycle through the real frame loop: the fire delay, the modes of
// fire, spending from the stock, the magazine-out round, shake to fire and the AR-15's cover.
#include <gtest/gtest.h>

#include <map>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

using Frames = std::vector<std::uint64_t>;

// The map gives the frame of each change, true for a press and false for a release.
void play(GunDriver& gun, const std::map<std::uint64_t, bool>& presses, std::uint64_t lastFrame) {
    gun.playTrigger(presses, lastFrame);
}

TEST(FiringCycle, AutomaticFireShootsWheneverTheDelayIsExceededUntilEmptyThenClicksOnce) {
    struct Case {
        const char* name;
        float dt, delay;
        // At 60 fps seven frames give 0.117 s and eight give 0.133 s, the first to exceed 0.12 s.
        // The test comes before the frame's own time is added, so the first shot falls on frame 9.
        std::uint64_t firstShot, interval;
    } cases[] = {
        {"60 fps, 0.12 s: every eighth frame", 1.0f / 60, 0.12f, 9, 8},
        // 12 frames reach the delay exactly; it must be exceeded.
        {"64 fps, 0.1875 s: every thirteenth frame", 1.0f / 64, 0.1875f, 14, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun(100);
        // Set before the load, so that the delay is counted in this frame time from the first
        // frame.
        gun.dt = c.dt;
        GunConfig config; // AK-47: 30 rounds, automatic
        config.delayedTimeMain = c.delay;
        gun.load(config);
        gun.pressTrigger();
        // In the first case this is 249 frames: the thirtieth shot falls on 241 and the click on
        // 242, which leaves time for a wrong second click to appear.
        gun.frames(static_cast<int>(c.firstShot + 30 * c.interval));

        const Frames shots = gun.soundFrames("sounds/fire");
        ASSERT_EQ(shots.size(), 30u);
        EXPECT_EQ(shots.front(), c.firstShot) << "the delay also runs from the scene's start";
        for (std::size_t k = 1; k < shots.size(); ++k) EXPECT_EQ(shots[k] - shots[k - 1], c.interval) << "shot " << k;
        // The click comes on the very next frame, without waiting for the delay.
        EXPECT_EQ(gun.soundFrames("sounds/no ammo"), Frames{shots.back() + 1});
        game::Prebacaj& w = gun.weapon();
        // Running empty lets go of the trigger although the pointer still holds it, and so the
        // click is not repeated.
        EXPECT_FALSE(w.CanFire);
        EXPECT_EQ(w.countt, 0);
        // Each shot took one bullet from the stock of 100 as well as one from the weapon.
        EXPECT_EQ(gun.stock(), 70);
        EXPECT_FALSE(w.readyToFire);
        EXPECT_FALSE(gun.object("parts/pivot/cartridge").activeSelf());
        const auto clips = gun.events("clip", "parts");
        ASSERT_EQ(clips.size(), 30u);
        EXPECT_FLOAT_EQ(std::get<double>(*clips[0]->find("time")), 0.0001f) << "from the first pose";
        EXPECT_FLOAT_EQ(std::get<double>(*clips[1]->find("time")), 0.04f) << "a running clip restarts at animTime";
        EXPECT_EQ(gun.events("particle", "parts/pivot/flash").size(), 30u);
        EXPECT_EQ(gun.events("particle", "parts/pivot/smoke").size(), 30u);
        EXPECT_EQ(gun.events("particle", "shells").size(), 30u);
        EXPECT_EQ(gun.object("Canvas/status/Text").getComponent<engine::Text>()->text(), "0");
    }
}

TEST(FiringCycle, EachModeOfFireAnswersPressesAsItShould) {
    struct Case {
        const char* name;
        int mode;
        // Frame numbers of presses and releases. A second press at frame 12 still waits until 17,
        // eight frames after the shot at 9, while one at 30 fires at once.
        std::map<std::uint64_t, bool> presses;
        Frames shots, clicks;
        // Both shots and safe clicks let go of the trigger; an unknown mode does neither, so
        // CanFire stays true.
        bool canFireAfter;
    } cases[] = {
        {"single, held: one shot", 2, {{2, true}}, {9}, {}, false},
        {"single, pressed early and held: fires when the delay has passed",
         2,
         {{2, true}, {10, false}, {12, true}},
         {9, 17},
         {},
         false},
        {"single, released before the delay: nothing", 2, {{2, true}, {5, false}}, {}, {}, false},
        {"single, pressed again after the delay", 2, {{2, true}, {10, false}, {30, true}}, {9, 30}, {}, false},
        {"automatic, held", 3, {{2, true}, {26, false}}, {9, 17, 25}, {}, false},
        {"safe: each press clicks once", 1, {{2, true}, {3, false}, {4, true}, {20, false}, {21, true}}, {}, {2, 4, 21}, false},
        {"a mode of fire that does not exist", 7, {{2, true}}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun(100);
        GunConfig config;
        config.SetModeOfFire = c.mode;
        gun.load(config);
        play(gun, c.presses, 40);
        EXPECT_EQ(gun.soundFrames("sounds/fire"), c.shots);
        EXPECT_EQ(gun.soundFrames("sounds/no ammo"), c.clicks);
        EXPECT_EQ(gun.weapon().CanFire, c.canFireAfter);
        EXPECT_EQ(gun.stock(), 100 - static_cast<int>(c.shots.size()));
        EXPECT_EQ(gun.weapon().countt, 30 - static_cast<int>(c.shots.size()));
        if (c.shots.empty()) {
            // Neither a press nor a safe click resets the counter; after forty frames without a
            // shot it holds all of their time.
            EXPECT_NEAR(gun.weapon().counter, 40.0f / 60.0f, 1e-4f) << "the delay keeps running";
        }
    }
}

TEST(FiringCycle, AShotSpendsOneBulletOfTheStockWhileItLastsAndThePumpSpendsNothing) {
    struct Case {
        Family family;
        int stockAfterSetUp;
        // For the pump-action shotgun both figures stay as they were, 10 and 5; the others drop by
        // one, with the stock stopping at 0.
        int stockAfter, counttAfter;
    } cases[] = {
        {Family::Rifle, 10, 9, 4},  {Family::Rifle, 0, 0, 4}, {Family::Rifle, 1, 0, 4},         {Family::Pistol, 0, 0, 4},
        {Family::Shotgun, 3, 2, 4}, {Family::Ar15, 2, 1, 4},  {Family::PumpShotgun, 10, 10, 5}, {Family::PumpShotgun, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(familyName(c.family)) + " with stock " + std::to_string(c.stockAfterSetUp));
        GunDriver gun(5);
        GunConfig config;
        config.family = c.family;
        config.Count = 5;
        config.withHammer = false;
        gun.load(config);
        // Written after the load, so the shot finds exactly the stock of the case.
        gun.t.services.prefs.setInt("bullets", c.stockAfterSetUp);
        // One second is well past the fire delay, so the shot comes in the very next frame.
        gun.weapon().counter = 1;
        gun.weapon().CanFire = true; // as the HUD's fire button does
        gun.weapon().modeOfFire = 2;
        gun.frame();
        EXPECT_EQ(gun.shots(), 1u);
        EXPECT_EQ(gun.stock(), c.stockAfter);
        EXPECT_EQ(gun.weapon().countt, c.counttAfter);
        // Exact equality holds because the counter restarts from zero and receives a single frame
        // time.
        EXPECT_EQ(gun.weapon().counter, gun.dt) << "reset by the shot, then the frame time is added";
    }
}

TEST(FiringCycle, FiveRoundsLeaveAnEmptyStockAtZero) {
    GunDriver gun(5);
    gun.load({});
    // The five rounds are already in the weapon; emptying the stock now shows that they can be
    // fired without it.
    gun.t.services.prefs.setInt("bullets", 0);
    gun.pressTrigger();
    // With a shot every eight frames from frame 9, the fifth falls on 41 and the click on 42,
    // inside the sixty frames.
    gun.frames(60);
    EXPECT_EQ(gun.shots(), 5u);
    EXPECT_EQ(gun.clicks(), 1u);
    EXPECT_EQ(gun.stock(), 0);
    EXPECT_EQ(gun.weapon().countt, 0);
}

TEST(FiringCycle, TheRoundLeftInTheChamberWithTheMagazineOutEmptiesTheWeapon) {
    GunDriver gun(100);
    gun.load({});
    gun.frames(10);
    // Taking the magazine out leaves only the chambered round, so the count drops to 1.
    gun.magazine().Otvori();
    game::Prebacaj& w = gun.weapon();
    ASSERT_EQ(w.countt, 1);
    ASSERT_TRUE(w.magOut);
    gun.pressTrigger();
    gun.frame();
    EXPECT_EQ(gun.shots(), 1u);
    EXPECT_EQ(w.countt, 0);
    EXPECT_FALSE(w.readyToFire);
    EXPECT_FALSE(gun.object("parts/pivot/cartridge").activeSelf());
    // Enough for two more delays: the held trigger must bring one click and no second shot.
    gun.frames(20);
    EXPECT_EQ(gun.shots(), 1u);
    EXPECT_EQ(gun.clicks(), 1u);
}

TEST(FiringCycle, AShakeOfTwoGFiresWhenShakeIsOnAndTheWeaponIsFree) {
    struct Case {
        const char* name;
        // The sideways case is negative, so the direction of the pull does not matter, only its
        // strength; 2.0 itself is enough.
        engine::Vector3 acceleration;
        int storedShake;
        bool locked;
        bool fires;
    } cases[] = {
        {"2.0 g", {0, 0, 2.0f}, 1, false, true},         {"2.0 g sideways", {0, -2.0f, 0}, 1, false, true},
        {"1.99 g", {0, 0, 1.99f}, 1, false, false},      {"shake off", {0, 0, 3.0f}, 0, false, false},
        {"weapon locked", {0, 0, 3.0f}, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun;
        // Stored before the load, so the weapon has the setting from its start.
        gun.t.services.prefs.setInt("sensor acrlmt", c.storedShake);
        gun.load({});
        // Ten frames pass the 0.12 s delay, so a missing shot can only come from the case's own
        // condition.
        gun.frames(10);
        gun.weapon().isOptions = c.locked;
        gun.engine().input().setAcceleration(c.acceleration);
        gun.frame();
        EXPECT_EQ(gun.shots(), c.fires ? 1u : 0u);
        EXPECT_FALSE(gun.weapon().CanFire) << "a shake does not hold the trigger";
    }
}

TEST(FiringCycle, TheAr15sCoverOpensAndClosesByTapAndOpensWhenFiringBegins) {
    GunDriver gun;
    GunConfig config;
    config.family = Family::Ar15;
    // In this mode the press fires nothing, so the cover's movement is seen without a shot.
    config.SetModeOfFire = 1; // presses on the trigger only click
    gun.load(config);
    engine::Animator& cover = *gun.object("door cover").getComponent<engine::Animator>();
    auto tap = [&](engine::Vector3 at) {
        gun.pressAt(at);
        gun.frame();
        gun.release();
        gun.frame();
    };
    ASSERT_TRUE(cover.getBool("isClosed"));
    tap(kCoverAt);
    EXPECT_FALSE(cover.getBool("isClosed"));
    EXPECT_EQ(gun.soundFrames("ar15coverOpenSound").size(), 1u);
    tap(kCoverAt);
    EXPECT_TRUE(cover.getBool("isClosed"));
    EXPECT_EQ(gun.soundFrames("ar15coverCloseSound").size(), 1u);
    tap(kTriggerAt);
    EXPECT_FALSE(cover.getBool("isClosed")) << "a round is chambered";
    // The one opening sound is still that of the first tap.
    EXPECT_EQ(gun.soundFrames("ar15coverOpenSound").size(), 1u) << "without a sound";
    EXPECT_FALSE(gun.weapon().CanFire);
}

TEST(FiringCycle, TheAr15sCoverOpensAsFiringBeginsOnlyWithARoundChambered) {
    struct Case {
        const char* name;
        int countt;
        bool ready;
        bool opens;
    } cases[] = {
        {"chambered", 30, true, true},
        {"empty", 0, true, false},
        {"not ready", 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun;
        GunConfig config;
        config.family = Family::Ar15;
        config.SetModeOfFire = 1;
        gun.load(config);
        // Set after the load, which would otherwise leave the weapon full and ready.
        gun.weapon().countt = c.countt;
        gun.weapon().readyToFire = c.ready;
        gun.pressTrigger();
        gun.frame();
        // The cover starts closed and opens only when there are rounds and the weapon is ready;
        // lacking either keeps it shut.
        EXPECT_EQ(gun.object("door cover").getComponent<engine::Animator>()->getBool("isClosed"), !c.opens);
        EXPECT_EQ(gun.clicks(), 1u) << "the press reached the trigger";
    }
}

// On a desktop the pump-action shotgun also fires with a secondary click on its trigger.
TEST(FiringCycle, ASecondaryClickOnTheTriggerHoldsItOnlyOnThePumpShotgun) {
    struct Case {
        const char* name;
        Family family;
        engine::Vector3 at;
        bool holds;
    } cases[] = {
        {"pump, on the trigger", Family::PumpShotgun, kTriggerAt, true},
        {"pump, elsewhere", Family::PumpShotgun, {-7, -4, 0}, false},
        {"rifle, on the trigger", Family::Rifle, kTriggerAt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun;
        GunConfig config;
        config.family = c.family;
        gun.load(config);
        gun.frames(10);
        // The position is queued ahead of the button, so that the click lands on the case's point.
        gun.engine().input().queuePointerPosition(gun.screenPointOf(c.at));
        gun.engine().input().queuePointerButton(1, true);
        gun.frame();
        EXPECT_EQ(gun.weapon().CanFire, c.holds);
        // The ten frames before the click have used up the delay, which is why the shot needs no
        // further wait.
        EXPECT_EQ(gun.shots(), c.holds ? 1u : 0u) << "fired in the same frame";
    }
}

TEST(FiringCycle, AReleaseAnywhereLetsGoOfTheTrigger) {
    GunDriver gun;
    gun.load({});
    gun.pressAt({-7, -4, 0}); // nothing there
    gun.frame();
    // Set after the press was handled, so the trigger is held without the pointer ever having
    // touched it.
    gun.weapon().CanFire = true; // the HUD's fire button under the finger
    gun.release();
    gun.frame();
    EXPECT_FALSE(gun.weapon().CanFire);
    // Only two frames have run, far less than the 0.12 s delay, so no shot was due before the
    // release.
    EXPECT_EQ(gun.shots(), 0u);
}

} // namespace
} // namespace weapon_test
