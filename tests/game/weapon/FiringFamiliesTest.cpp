// Each family's firing through the frame loop: the recoil cycle, the pistol's hammer, shotgun
// loading and the pump, and the revolver's chambers and hammer actions.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

using Frames = std::vector<std::uint64_t>;

// The frame keys are absolute, counted from the scene's frame 1, so a second call on the same
// driver carries on from the current frame and presses keyed to past frames are not applied.
void play(GunDriver& gun, const std::map<std::uint64_t, bool>& presses, std::uint64_t lastFrame) {
    gun.playTrigger(presses, lastFrame);
}

// One press and release of the trigger; returns the frame of the press.
std::uint64_t pull(GunDriver& gun, int framesAfter = 30) {
    // Input is queued for the coming frame: the press takes effect in the `frame()` below, and the
    // release in the first of `framesAfter`. With `framesAfter` at 0 the release would still be
    // waiting in the queue on return.
    gun.pressTrigger();
    gun.frame();
    const std::uint64_t at = gun.frameCount();
    gun.release();
    gun.frames(framesAfter);
    return at;
}

float zAngle(const engine::Transform& t, bool world = false) {
    // `eulerAngles` may give a small negative turn as nearly 360, which would fail a check against
    // 0. Folding brings it back to the signed value: 359.9 becomes -0.1.
    float z = (world ? t.rotation() : t.localRotation()).eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// --- the recoil cycle

struct StrokeSample {
    // State of the gun after one frame; `x` is the slide's local x.
    float x;
    bool isOptions, projectileShown, readyToFire, slideLockedBack;
};

// Sample 0 is taken after the press's own frame. The trigger stays held on return, so a caller
// that wants another pull must release it and run a frame first.
std::vector<StrokeSample> fireAndWatchTheStroke(GunDriver& gun, int frames) {
    game::Prebacaj& w = gun.weapon();
    auto* head = gun.engine().findWithTag("bullet head")->getComponent<engine::Renderer>();
    engine::Transform& slide = gun.object("slide").transform();
    std::vector<StrokeSample> out;
    gun.pressTrigger();
    for (int k = 0; k < frames; ++k) {
        gun.frame();
        out.push_back({slide.localPosition().x, w.isOptions, head->enabled(), w.readyToFire, w.pistol.uZadnjiPolozaj});
    }
    return out;
}

TEST(RecoilCycle, TheMovingPartGoesBackInHalfItsTimeAndForwardInItsTimeWithTheWeaponLocked) {
    GunDriver gun;
    // 1/64 is exact in binary, and so are its multiples, so the frame times add up without
    // rounding and a stroke ends on a known frame.
    gun.dt = 1.0f / 64.0f;
    GunConfig config;
    config.delayedTimeMain = 0.1875f; // the stroke's time is 1/16 s: back in 2 frames, forward in 4
    config.SetModeOfFire = 2;
    gun.load(config);
    // 20 frames of 1/64 s are 0.3125 s, longer than the 0.1875 s fire delay, so the coming pull
    // fires in its own frame.
    gun.frames(20);
    const auto s = fireAndWatchTheStroke(gun, 8);
    const float rest = kSlideAt.x, back = kSlideAt.x - 1.8f;
    // The stroke is 1.8 units long: two backward steps of 0.9, then four forward steps of 0.45.
    // From -3 the slide passes -3.9, -4.8, -4.35, -3.9, -3.45 and is at -3 again in sample 5.
    const float expectedX[] = {rest - 0.9f, back, back + 0.45f, rest - 0.9f, rest - 0.45f, rest, rest, rest};
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(s[k].x, expectedX[k], 1e-5f) << "frame " << k << " of the stroke";
    EXPECT_EQ(s[1].x, back) << "the end of the backward stroke is exact";
    EXPECT_EQ(s[5].x, rest);
    for (int k = 0; k < 8; ++k) {
        // `isOptions` is still up in sample 5, where the slide reaches rest, and drops one frame
        // later.
        EXPECT_EQ(s[k].isOptions, k <= 5) << "frame " << k;
        // The projectile stays hidden through sample 1, the rearmost position, and shows with the
        // first forward step; `readyToFire` comes back in the same frame.
        EXPECT_EQ(s[k].projectileShown, k >= 2) << "frame " << k;
        EXPECT_EQ(s[k].readyToFire, k >= 2) << "frame " << k;
    }
    EXPECT_EQ(gun.shots(), 1u);
    auto shells = gun.events("particle", "shells");
    ASSERT_EQ(shells.size(), 1u);
    // The current frame is sample 7, so five frames back is sample 2, the one after the slide was
    // seen fully back.
    EXPECT_EQ(shells[0]->frame, gun.frameCount() - 5) << "the case flies out at the end of the backward stroke";
    EXPECT_EQ(std::get<double>(*shells[0]->find("speed")), 1.0);
    // The next cartridge is being fed from below its chambered place.
    EXPECT_LT(gun.object("parts/pivot/cartridge").transform().localPosition().y, 0.2f);
    gun.frames(20);
    // 0.2 is the local y the scene gives the cartridge, so feeding must end exactly where it was
    // placed, without drift from shot to shot.
    EXPECT_EQ(gun.object("parts/pivot/cartridge").transform().localPosition().y, 0.2f);
}

// Repeats the stroke with one round in the gun. There is nothing to feed, so `readyToFire` stays
// down, and the families differ in how long `isOptions` holds and where the slide ends.
TEST(RecoilCycle, TheLastRoundLeavesTheChamberEmptyAndEachFamilyItsOwnState) {
    struct Case {
        Family family;
        bool lockedForTheWholeStroke;
        bool slideStaysBack; // locked back after the backward stroke, until it is racked
    } cases[] = {
        {Family::Rifle, true, false},
        {Family::Ar15, true, false},
        {Family::Pistol, false, true},
        {Family::Shotgun, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(familyName(c.family));
        // A new driver for each case: its constructor and destructor reset the weapon's class
        // state, so one family's run cannot leak into the next.
        GunDriver gun(100);
        gun.dt = 1.0f / 64.0f;
        GunConfig config;
        config.family = c.family;
        config.Count = 1;
        config.delayedTimeMain = 0.1875f;
        config.SetModeOfFire = 2;
        // With a hammer the pistol's shot waits for the hammer's fall, which would shift its
        // samples against those of the other families.
        config.withHammer = false;
        gun.load(config);
        gun.frames(20);
        game::Repertir& handle = gun.handle();
        const auto s = fireAndWatchTheStroke(gun, 8);
        for (int k = 0; k < 8; ++k) {
            // The pistol drops `isOptions` as its slide locks back at sample 2; the others run the
            // forward stroke too and hold it through sample 5.
            EXPECT_EQ(s[k].isOptions, k < 2 || (c.lockedForTheWholeStroke && k <= 5)) << "frame " << k;
            EXPECT_EQ(s[k].slideLockedBack, c.slideStaysBack && k >= 2) << "frame " << k;
            EXPECT_FALSE(s[k].readyToFire);
        }
        const float rest = kSlideAt.x, back = kSlideAt.x - 1.8f;
        EXPECT_EQ(s[7].x, c.slideStaysBack ? back : rest);
        game::Prebacaj& w = gun.weapon();
        EXPECT_EQ(w.countt, 0);
        EXPECT_FALSE(gun.object("parts/pivot/cartridge").activeSelf());
        EXPECT_EQ(gun.events("particle", "shells").size(), 1u);
        if (c.family == Family::Pistol) {
            // The slide has no parent, so its world x equals its local x: -3 - 1.8 = -4.8.
            EXPECT_FLOAT_EQ(handle.scrollDistanceX, kSlideAt.x - 1.8f) << "the slide's world x, held back";
            EXPECT_FALSE(handle.firstTimeRep);
            // Nearly a second more, so that a leftover motion would have time to pull the slide
            // forward.
            gun.frames(60);
            EXPECT_EQ(gun.object("slide").transform().localPosition().x, back) << "still back";
            EXPECT_TRUE(w.pistol.uZadnjiPolozaj);
            EXPECT_EQ(gun.engine().runningRoutines(), 0u) << "the recoil motion is over";
        }
        if (c.family == Family::Shotgun) {
            EXPECT_FALSE(handle.firstTimeRep);
            EXPECT_FALSE(handle.PrviReload);
        }
        // The trigger is still held from the watched stroke. Its release needs a frame of its own,
        // or the next press would not count as a new one.
        gun.release();
        gun.frame();
        pull(gun, 5);
        EXPECT_EQ(gun.shots(), 1u);
        EXPECT_EQ(gun.clicks(), 1u);
    }
}

// --- the pistol's hammer

TEST(PistolHammer, FallsAndIsCockedAgainOnEachShotAndStaysDownOnceTheWeaponIsEmpty) {
    GunDriver gun;
    GunConfig config;
    config.family = Family::Pistol;
    config.Count = 2;
    config.SetModeOfFire = 2;
    gun.load(config);
    game::Prebacaj& w = gun.weapon();
    engine::Transform& hammer = w.pistol.hammer->transform();
    gun.frames(20);

    // One pull, with the hammer's angle after each frame; index 0 is the pull's own frame. The
    // release takes effect in the next frame, so the hammer's motion has to run on without the
    // trigger.
    auto watch = [&](int frames) {
        std::vector<float> angles;
        gun.pressTrigger();
        for (int k = 0; k < frames; ++k) {
            gun.frame();
            if (k == 0) gun.release();
            angles.push_back(zAngle(hammer));
        }
        return angles;
    };

    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        // Must be read before `watch` runs: the press it queues takes effect in the next frame.
        const std::uint64_t pressed = gun.frameCount() + 1;
        const auto a = watch(30);
        // delay 0.12: the fall takes 0.03 s (two frames), the re-cocking about 0.021 s (two frames).
        EXPECT_GT(a[0], 0.0f);
        // At 1/60 s frames the 0.03 s fall is 1.8 frames, so the first step leaves the hammer part
        // way and the second clamps it at 0. The 0.021 s return is about 1.2 frames, which again
        // makes two steps.
        EXPECT_LT(a[0], 30.0f);
        EXPECT_NEAR(a[1], 0.0f, 1e-4f) << "down";
        EXPECT_GT(a[2], 0.0f);
        EXPECT_NEAR(a[3], 30.0f, 1e-3f) << "cocked again";
        EXPECT_TRUE(w.nategnut);
        EXPECT_EQ(gun.soundFrames("sounds/fire").back(), pressed + 2) << "the shot waits for the fall";
    }
    // The last fall ended before that shot took the round, so the hammer came back up. The
    // slide is locked back: a pull clicks and the cocked hammer stays where it is.
    ASSERT_EQ(w.countt, 0);
    ASSERT_TRUE(w.pistol.uZadnjiPolozaj);
    for (float a : watch(10)) EXPECT_NEAR(a, 30.0f, 1e-3f) << "held by the slide";
    EXPECT_EQ(gun.clicks(), 1u);
    // Let the slide go forward (a tap on it, held back); the next pull drops the hammer for good.
    gun.pressAt(gun.object("slide").transform().position());
    // The press on the slide needs a frame of its own before the release, otherwise the tap would
    // not be seen as held.
    gun.frame();
    gun.release();
    gun.frames(20);
    EXPECT_FALSE(w.pistol.uZadnjiPolozaj);
    EXPECT_EQ(gun.object("slide").transform().localPosition(), kSlideAt);
    // With no round left the hammer is not cocked again: it is down after two frames and still
    // down after ten.
    const auto dropped = watch(10);
    EXPECT_EQ(gun.clicks(), 2u);
    EXPECT_NEAR(dropped[1], 0.0f, 1e-4f);
    EXPECT_NEAR(dropped.back(), 0.0f, 1e-4f);
    EXPECT_FALSE(w.nategnut);
    EXPECT_EQ(gun.handle().clampedz, 0.0f);

    const auto still = watch(10);
    EXPECT_EQ(gun.clicks(), 3u);
    for (float a : still) EXPECT_NEAR(a, 0.0f, 1e-4f) << "an uncocked hammer does not move";
    EXPECT_EQ(gun.engine().runningRoutines(), 0u);
}

// A long delay spreads the hammer's motion over many frames, so its two durations can be counted
// in steps: 0.25 s is 16 frames, and 0.5 / 2.9 = 0.172 s is just over 11 frames, hence 12 steps.
TEST(PistolHammer, FallsInHalfItsTimeAndIsCockedAgainInItsTimeOver2Point9) {
    GunDriver gun;
    gun.dt = 1.0f / 64.0f;
    GunConfig config;
    config.family = Family::Pistol;
    config.delayedTimeMain = 1.0f; // the hammer's time is 0.5 s: a fall of 16 frames, 0.172 s back up
    config.SetModeOfFire = 2;
    gun.load(config);
    // 70 frames are about 1.09 s, past the 1 s fire delay.
    gun.frames(70);
    engine::Transform& hammer = gun.weapon().pistol.hammer->transform();
    // The trigger stays held, but the 40 watched frames last 0.625 s, inside the fire delay, so no
    // second shot can disturb the hammer.
    gun.pressTrigger();
    std::vector<float> angles;
    for (int k = 0; k < 40; ++k) {
        gun.frame();
        angles.push_back(zAngle(hammer));
    }
    // Gives the first index at or after `from` whose angle matches, or the sample count when none
    // does, so a missed angle shows up as 40 in the failed check.
    auto firstAt = [&](float angle, std::size_t from) {
        for (std::size_t k = from; k < angles.size(); ++k)
            if (std::fabs(angles[k] - angle) < 1e-3f) return k;
        return angles.size();
    };
    const std::size_t down = firstAt(0, 0);
    EXPECT_EQ(down, 15u) << "16 steps, the first in the pull's frame";
    // The fall fills samples 0 to 15 and the return samples 16 to 27.
    EXPECT_EQ(firstAt(30, down), 27u) << "12 steps, the first in the frame after the fall";
    EXPECT_EQ(gun.soundFrames("sounds/fire").size(), 1u);
}

TEST(PistolHammer, AnEmptyPistolsClickDropsTheCockedHammerUnlessOnSafeOrWithTheSlideLockedBack) {
    struct Case {
        const char* name;
        int mode;
        bool slideLockedBack;
        bool falls;
    } cases[] = {
        {"single", 2, false, true},
        {"automatic", 3, false, true},
        {"safe", 1, false, false},
        {"slide locked back", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stock of 0 is what makes the pistol empty; `Count` keeps its default of 30.
        GunDriver gun(0);
        GunConfig config;
        config.family = Family::Pistol;
        config.SetModeOfFire = c.mode;
        gun.load(config);
        game::Prebacaj& w = gun.weapon();
        // Just the flag is set and the slide stays at rest, so the case shows that the flag by
        // itself holds the hammer. It is set after loading, so that the set-up frame cannot
        // overwrite it.
        w.pistol.uZadnjiPolozaj = c.slideLockedBack;
        pull(gun, 10);
        EXPECT_EQ(gun.clicks(), 1u);
        EXPECT_NEAR(zAngle(w.pistol.hammer->transform()), c.falls ? 0.0f : 30.0f, 1e-3f);
        EXPECT_EQ(w.nategnut, !c.falls);
    }
}

// --- shotguns

TEST(ShotgunLoading, LoadsShellByShellEveryThreeTenthsOfASecondWithoutTheStock) {
    // The gun starts empty because the stock is 0, and with nothing to draw on, any shell that
    // goes in has come without the stock.
    GunDriver gun(0);
    GunConfig config;
    config.family = Family::Shotgun;
    config.Count = 6;
    gun.load(config);
    game::Prebacaj& w = gun.weapon();
    ASSERT_EQ(w.countt, 0);
    // Cleared so that the later check can tell whether loading sets it.
    w.readyToFire = false;
    engine::GameObject& shellTemplate = gun.object("bullet reload");
    // The template is moved away from the trigger, and the trigger is turned, so that a copy which
    // kept the template's place or took on the trigger's rotation would be noticed.
    shellTemplate.transform().setLocalPosition({5, 5, 5});
    gun.object("trigger").transform().setRotation(engine::Quaternion::aboutZ(30));

    auto runTo = [&](std::uint64_t frame) {
        while (gun.frameCount() < frame) gun.frame();
    };
    // Called after frame 1: shells go in at frames 1, 19, 37, 55, 73 and 91 (0.3 s is 18 frames).
    w.ShotGunReloadFull();
    EXPECT_TRUE(w.working);
    EXPECT_EQ(w.countt, 1) << "the first shell goes in at once";
    runTo(41);
    w.ShotGunReloadFull(); // ignored while loading
    // Shells went in at frames 1, 19 and 37. Had the second call started another run, it would
    // have put in a fourth at once.
    EXPECT_EQ(w.countt, 3);
    runTo(73);
    EXPECT_EQ(w.countt, 5);
    runTo(108);
    EXPECT_EQ(w.countt, 6);
    // The sixth shell goes in at frame 91 and its wait ends at 91 + 18 = 109, so at 108 the
    // loading still counts as running.
    EXPECT_TRUE(w.working) << "until the sixth wait has run out";
    runTo(109);
    EXPECT_FALSE(w.working);

    const Frames in = gun.soundFrames("sounds/ammo in");
    ASSERT_EQ(in.size(), 6u);
    for (std::size_t k = 1; k < in.size(); ++k) EXPECT_EQ(in[k] - in[k - 1], 18u);
    const auto shells = gun.events("clip", "bullet reload");
    ASSERT_EQ(shells.size(), 6u);
    EXPECT_EQ(std::get<std::string>(*shells[0]->find("clip")), "M4 Super 90 ammo");
    EXPECT_EQ(gun.stock(), 0);
    EXPECT_FALSE(w.readyToFire) << "loading does not chamber a shell";
    EXPECT_EQ(gun.object("Canvas/status/Text").getComponent<engine::Text>()->text(), "6");

    // Counts the template along with its copies, since they share a name. Destroyed objects are
    // skipped in case the scene's list still holds them.
    auto copies = [&] {
        int n = 0;
        for (auto& o : gun.engine().activeScene().objects())
            if (!o->destroyed() && o->name() == "bullet reload") ++n;
        return n;
    };
    EXPECT_EQ(copies(), 7) << "the template and six shells";
    for (auto& o : gun.engine().activeScene().objects())
        if (o->name() == "bullet reload" && o.get() != &shellTemplate) {
            EXPECT_EQ(o->transform().position(), kTriggerAt) << "where the trigger is";
            EXPECT_EQ(o->transform().rotation(), engine::Quaternion::identity()) << "not turned with the trigger";
        }
    // This runs to frame 349. The last shell, from frame 91, goes 4.03 s or about 242 frames
    // later, near frame 333.
    gun.frames(60 * 4);
    EXPECT_EQ(copies(), 1) << "each shell goes 4.03 s after it appeared";
}

TEST(Shotguns, ThePumpNeedsAStrokeAfterEachSingleShotAndNeitherKindFiresUnchambered) {
    struct Case {
        const char* name;
        Family family;
        int mode;
        bool readyAtStart;
        std::map<std::uint64_t, bool> presses;
        // A press at frame 2 has to wait for the fire delay: 0.12 s is 7.2 frames, so the first
        // shot or click comes at frame 9, and automatic fire repeats every 8 frames, at 17 and 25.
        // Later presses, at 20 and 30, are past the delay and answer in their own frame.
        Frames shots, clicks;
        int countt;
    } cases[] = {
        {"pump, single: a shot, then clicks until pumped",
         Family::PumpShotgun,
         2,
         true,
         {{2, true}, {10, false}, {20, true}, {21, false}, {30, true}},
         {9},
         {20, 30},
         6},
        {"pump, automatic: no stroke needed, nothing spent",
         Family::PumpShotgun,
         3,
         true,
         {{2, true}, {26, false}},
         {9, 17, 25},
         {},
         6},
        {"recoil shotgun not ready: each press clicks",
         Family::Shotgun,
         2,
         false,
         {{2, true}, {10, false}, {20, true}},
         {},
         {9, 20},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun(100);
        GunConfig config;
        config.family = c.family;
        config.Count = 6;
        config.SetModeOfFire = c.mode;
        gun.load(config);
        // Set after `load`, whose first frame is the set-up, so that the case's value is the one
        // in force.
        gun.weapon().readyToFire = c.readyAtStart;
        play(gun, c.presses, 40);
        EXPECT_EQ(gun.soundFrames("sounds/fire"), c.shots);
        EXPECT_EQ(gun.soundFrames("sounds/no ammo"), c.clicks);
        EXPECT_EQ(gun.weapon().countt, c.countt);
        EXPECT_EQ(gun.stock(), 100);
    }
}

TEST(Shotguns, APumpWhoseFiredShellIsStillInDoesNothingAtAll) {
    GunDriver gun;
    GunConfig config;
    config.family = Family::PumpShotgun;
    config.SetModeOfFire = 2;
    gun.load(config);
    play(gun, {{2, true}, {10, false}}, 20);
    // The rest of the test depends on this flag: it, and not `readyToFire`, must be what blocks
    // the second pull.
    ASSERT_TRUE(gun.weapon().isFired);
    gun.weapon().readyToFire = true; // chambered, but the pump has not been worked
    // Frame numbers go on from the first `play`, which ended at 20. The one shot counted below is
    // the one from that first run.
    play(gun, {{21, true}, {22, false}}, 40);
    EXPECT_EQ(gun.shots(), 1u);
    EXPECT_EQ(gun.clicks(), 0u);
}

// --- the revolver

// Plays of the cylinder's state, not counting the default state it enters on its first frame.
std::size_t cylinderTurns(const GunDriver& gun) {
    std::size_t n = 0;
    for (auto* e : gun.events("animator", "parts/pivot/lrc1_bure"))
        if (e->frame > 1) ++n;
    return n;
}

// Index 0 is chamber one; true means its marker is still drawn, so its round has not been fired.
std::vector<bool> markersShown(GunDriver& gun) {
    std::vector<bool> out;
    for (auto& m : gun.weapon().revolver.revolverBullets) out.push_back(m->getComponent<engine::SpriteRenderer>()->enabled());
    return out;
}

// A five-chamber revolver: each test changes what it needs of `config`, then loads it.
class Revolver : public ::testing::Test {
protected:
    // A member of the fixture, which gtest builds anew for each test, so a test may change it
    // freely.
    GunConfig config = [] {
        GunConfig c;
        c.family = Family::Revolver;
        c.Count = 5;
        return c;
    }();
    // The default 10 frames at 1/60 s are about 0.167 s, past the 0.12 s fire delay, so the first
    // pull is accepted.
    void load(GunDriver& gun, int settleFrames = 10) {
        gun.load(config);
        gun.frames(settleFrames);
    }
};

TEST_F(Revolver, FivePullsFireChambersOneToFiveInOrderAndTheSixthClicks) {
    GunDriver gun(100);
    load(gun);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("pull " + std::to_string(n));
        const std::uint64_t at = pull(gun);
        EXPECT_EQ(game::Prebacaj::posCount, n);
        std::vector<bool> expected(5, true);
        // After pull 2, for example, the expected row is false, false, true, true, true.
        for (int k = 0; k < n; ++k) expected[static_cast<std::size_t>(k)] = false;
        EXPECT_EQ(markersShown(gun), expected);
        // 0.09 s is 5.4 frames at 1/60 s, so the sound falls on the sixth frame after the pull.
        EXPECT_EQ(gun.soundFrames("sounds/fire").back(), at + 6) << "the report comes 0.09 s after the pull";
        EXPECT_FALSE(gun.weapon().CanFire);
    }
    EXPECT_FALSE(game::Prebacaj::fire1 || game::Prebacaj::fire2 || game::Prebacaj::fire3 || game::Prebacaj::fire4 ||
                 game::Prebacaj::fire5);
    pull(gun);
    EXPECT_EQ(gun.shots(), 5u);
    EXPECT_EQ(gun.clicks(), 1u);
    // The position wraps from 5 to 1: the sixth pull turns to chamber one, which is spent, and
    // clicks.
    EXPECT_EQ(game::Prebacaj::posCount, 1);
    // Loading the five chambers took five rounds from the stock of 100; the shots themselves take
    // none.
    EXPECT_EQ(gun.stock(), 95);
    EXPECT_EQ(cylinderTurns(gun), 6u) << "the cylinder turns on every pull";
    auto clips = gun.events("clip", "parts");
    EXPECT_EQ(clips.size(), 5u);
    const auto* smoke = gun.events("particle", "parts/pivot/smoke").back();
    EXPECT_EQ(std::get<double>(*smoke->find("speed")), 2.0) << "the revolver's smoke plays at 2/s";
}

TEST_F(Revolver, APullWithinTheFireDelayDoesNotTurnTheCylinder) {
    GunDriver gun;
    load(gun);
    pull(gun, 1);
    // This press comes two frames after the first, about 0.033 s into the 0.12 s delay.
    pull(gun, 1);
    gun.frames(30);
    EXPECT_EQ(game::Prebacaj::posCount, 1);
    EXPECT_EQ(gun.shots(), 1u);
    EXPECT_EQ(gun.clicks(), 0u);
    EXPECT_EQ(cylinderTurns(gun), 1u);
}

TEST_F(Revolver, APullExactlyAtTheFireDelayIsStillTooEarly) {
    GunDriver gun;
    gun.dt = 1.0f / 64.0f;
    config.delayedTimeMain = 0.25f;
    load(gun, 0);
    game::Prebacaj& w = gun.weapon();
    // Puts the counter exactly on the limit. The pull is judged before its frame's time is added,
    // so it compares equal values, and the counter has to be greater than the delay. The binary
    // fractions 0.25 and 1/64 keep that comparison exact.
    w.counter = w.delayedTime;
    pull(gun, 1);
    EXPECT_EQ(game::Prebacaj::posCount, 5) << "the cylinder did not turn";
    EXPECT_FALSE(w.CanFire) << "but the pull is spent";
    EXPECT_EQ(gun.clicks(), 0u);
    // The previous pull ran two frames, so the counter now stands at 0.25 + 2/64 and the pull is
    // accepted.
    pull(gun, 30); // two frame times later
    EXPECT_EQ(game::Prebacaj::posCount, 1);
    EXPECT_EQ(gun.shots(), 1u);
}

// Follows one shot frame by frame, once with the hammer already cocked and once with the trigger
// raising it. The two differ in the hammer's path and in how much of the fire delay is left
// afterwards, but not in when the shot sounds.
TEST_F(Revolver, SingleAndDoubleActionMoveTheHammerAndTheFireDelayAsTheyShould) {
    struct Case {
        const char* name;
        bool cockedByHand;
        // Hammer angle after each frame from the pull (frame 0).
        std::map<int, float> angles;
        int counterHeldThrough; // the last frame whose steps hold the delay counter at 0
        int endFrame;
        float counterAtEnd;
    } cases[] = {
        // d = 0.25 s at 1/64 s frames. Single action: falls in d/2 (8 frames) holding the counter
        // at 0, so the next pull is possible d after the landing.
        {"single action", true, {{3, 30 - 30 * 0.5f}, {7, 0.2588f}, {12, 0.2588f}}, 7, 8, 1.0f / 64},
        // Double action: rises in d/2 (8 frames), falls in d/12 (2 frames, three quarters of the way
        // in the first), then counter = d/2.
        {"double action", false, {{3, 30 * 0.5f}, {7, 30.0f}, {8, 7.47f}, {9, 0.0f}, {12, 0.0f}}, 7, 10, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun(100);
        gun.dt = 1.0f / 64.0f;
        config.delayedTimeMain = 0.25f;
        load(gun, 30);
        game::Prebacaj& w = gun.weapon();
        game::Repertir& hammerControl = gun.handle();
        // On the revolver the object tagged and named "slide" is the hammer.
        engine::Transform& hammer = gun.object("slide").transform();
        if (c.cockedByHand) {
            hammer.setRotation(engine::Quaternion::aboutZ(30)); // as the hammer tap leaves it
            // The hammer's angle and this flag are set together: the angle places the hammer, and
            // the flag marks it as cocked by hand.
            hammerControl.lockedTouch = true;
        }
        gun.pressTrigger();
        std::vector<float> angles;
        std::vector<float> counters;
        std::vector<bool> locked;
        for (int k = 0; k < 16; ++k) {
            gun.frame();
            if (k == 0) gun.release();
            angles.push_back(zAngle(hammer, true));
            counters.push_back(w.counter);
            locked.push_back(hammerControl.lockedTouch);
        }
        // Halfway through an 8-frame move, at frame 3, both cases read 15 degrees, one falling and
        // one rising. In the double action's fall, 1/64 s of the d/12 = 1/48 s is three quarters,
        // which leaves about 7.5 degrees.
        for (auto [frame, angle] : c.angles)
            EXPECT_NEAR(angles[static_cast<std::size_t>(frame)], angle, 0.5f) << "frame " << frame;
        // In the pull's own frame the frame time is added after the first step.
        EXPECT_EQ(counters[0], gun.dt);
        for (int k = 1; k <= c.counterHeldThrough; ++k) EXPECT_EQ(counters[static_cast<std::size_t>(k)], 0.0f) << "frame " << k;
        EXPECT_GT(counters[static_cast<std::size_t>(c.counterHeldThrough + 1)], 0.0f);
        // The single action has 1/64 s on the counter and nearly the whole 0.25 s still to wait;
        // the double action is put at 0.125 s, with half the delay left.
        EXPECT_EQ(counters[static_cast<std::size_t>(c.endFrame)], c.counterAtEnd);
        EXPECT_FALSE(locked[static_cast<std::size_t>(c.endFrame)]);
        if (c.cockedByHand) {
            EXPECT_FALSE(locked[1]) << "every resume clears the hand-cocked flag";
        }
        const Frames shots = gun.soundFrames("sounds/fire");
        ASSERT_EQ(shots.size(), 1u);
        // The last of the 16 samples is frame 15 of the pull, so `frameCount() - 15` is the pull's
        // frame, and 0.75 * 0.25 s is 12 frames.
        EXPECT_EQ(shots[0], gun.frameCount() - 15 + 12) << "the report comes 0.75 d after the pull";
    }
}

TEST_F(Revolver, TheCylinderPositionSurvivesSceneLoadsWhileTheChambersAreLoadedAgain) {
    GunDriver gun(100);
    // The second scene is a default rifle, so the cylinder's position has to outlast a scene that
    // has no revolver in it.
    gun.setScenes({config, GunConfig{}});
    gun.loadIndex(0);
    gun.frames(10);
    pull(gun);
    pull(gun);
    ASSERT_EQ(game::Prebacaj::posCount, 2);
    gun.loadIndex(1);
    gun.frames(10);
    EXPECT_EQ(game::Prebacaj::posCount, 2);
    gun.loadIndex(0);
    // Chambers one and two were fired before the scene change and are loaded again by the set-up
    // frame.
    EXPECT_TRUE(game::Prebacaj::fire1 && game::Prebacaj::fire2);
    gun.frames(10);
    pull(gun);
    EXPECT_EQ(game::Prebacaj::posCount, 3);
    // Chamber three goes first although one and two are full again, because the pull turns on from
    // the kept position 2.
    EXPECT_EQ(markersShown(gun), (std::vector<bool>{true, true, false, true, true}));
}

TEST_F(Revolver, ItsRoundCountStopsAtZeroWhenTheStockLoadedFewerRoundsThanChambers) {
    // Two rounds in stock for five chambers: the round count starts at 2, and the third and fourth
    // shots must leave it at 0 instead of taking it to -2.
    GunDriver gun(2);
    load(gun);
    for (int k = 0; k < 4; ++k) pull(gun);
    EXPECT_EQ(gun.shots(), 4u) << "every loaded chamber still fires";
    EXPECT_EQ(gun.weapon().countt, 0);
    EXPECT_EQ(gun.object("Canvas/status/Text").getComponent<engine::Text>()->text(), "0");
    EXPECT_EQ(gun.stock(), 0);
}

} // namespace
} // namespace weapon_test
