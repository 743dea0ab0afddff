// Dragging the slide or charging handle: the stroke events along its travel, the release with
// its timed return, and the pistol's hammer riding on the slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Works the slide or charging handle with a simulated finger and checks what the stroke does to
// the weapon, its sounds and its cartridge. A DragDriver builds the scene from a GunConfig; grab,
// dragTo and letGo move the part while frames advance the clock, and the checks read the state of
// the Repertir part and its Prebacaj weapon. Order matters along the stroke: the eject point comes
// before full back, feeding follows on the way forward, and a release starts a return that locks
// the part until it ends.
TEST(RepertirDrag, ASlowFullStrokeEjectsAtTheEjectPointReadiesAtFullBackFeedsGoingForwardAndRestsAtRest) {
    DragDriver gun({});
    game::Prebacaj& w = gun.weapon();
    game::Repertir& handle = gun.handle();
    engine::GameObject& cartridge = gun.object("parts/pivot/cartridge");
    const float rest = kSlideAt.x; // full back at rest - 1.8, the eject point 0.5 in front of it

    gun.grab();
    // The eject point lies 1.8 - 0.5 = 1.3 behind rest, so a pull of 1.2 stops short of it and
    // 1.35 is just past it.
    gun.dragTo(rest - 1.2f);
    EXPECT_EQ(gun.soundFrames("sounds/eject shell sound main").size(), 0u);
    gun.dragTo(rest - 1.35f);
    EXPECT_EQ(gun.soundFrames("sounds/eject shell sound main").size(), 1u) << "the eject point";
    EXPECT_EQ(w.countt, 29);
    EXPECT_FALSE(cartridge.activeSelf());
    EXPECT_EQ(gun.events("particle", "live rounds").size(), 1u);
    EXPECT_EQ(gun.object("Canvas/status/Text").getComponent<engine::Text>()->text(), "29");
    // Cleared by hand, so the check after the next pull passes only if the full-back event sets it
    // again.
    w.readyToFire = false;

    gun.dragTo(rest - 2.5f);
    EXPECT_EQ(gun.x(), rest - 1.8f) << "held at the limit";
    EXPECT_EQ(gun.soundFrames("sounds/rep pull").size(), 1u);
    EXPECT_TRUE(w.readyToFire);
    EXPECT_TRUE(handle.firstTimeRep);
    EXPECT_FALSE(cartridge.activeSelf());

    // Going forward from 1.8 to 1.25 behind rest crosses the eject point again, and the cartridge
    // appears there; the rest position and its sound are still ahead.
    gun.dragTo(rest - 1.25f);
    EXPECT_TRUE(cartridge.activeSelf()) << "fed going forward";
    EXPECT_EQ(gun.soundFrames("sounds/rep release").size(), 0u);
    // Set by hand to show that arriving at rest clears it. The finger goes 1.0 too far and the
    // part stops at rest.
    w.isOptions = true;
    gun.dragTo(rest + 1.0f);
    EXPECT_EQ(gun.x(), rest);
    EXPECT_EQ(gun.soundFrames("sounds/rep release").size(), 1u) << "at rest";
    EXPECT_FALSE(w.isOptions);
    EXPECT_EQ(gun.soundFrames("sounds/eject shell sound main").size(), 1u);
    EXPECT_EQ(gun.soundFrames("sounds/rep pull").size(), 1u);
    EXPECT_EQ(w.countt, 29);
    EXPECT_EQ(gun.stock(), 100) << "an ejected round is not a spent bullet";
}

// A rifle's time comes from the local x, so with rest at -3 even a short pull takes over 0.25 s,
// while a pistol's comes from the distance to rest. Steps are that time in 1/64 s frames, rounded
// up: 0.4 * 64 = 25.6 gives 26, and 0.0818 * 64 = 5.2 gives 6.
TEST(RepertirDrag, LettingGoSendsThePartBackInATimeTakenFromWhereItWasLetGo) {
    struct Case {
        Family family;
        float letGoAt; // behind rest
        int steps; // of the return, at 1/64 s frames
        bool releaseSound;
    } cases[] = {
        // |x / 12| of the local x itself: 0.4 s from x = -4.8.
        {Family::Rifle, 1.8f, 26, true},
        // |(x - rest) / 22|: about 0.0818 s from 1.8 behind rest.
        {Family::Pistol, 1.8f, 6, true},
        // |-3.3 / 12| = 0.275 s; released less than 0.47 behind rest: no sound.
        {Family::Rifle, 0.3f, 18, false},
        // Either side of 0.47 behind rest: |-3.5 / 12| and |-3.44 / 12|.
        {Family::Rifle, 0.5f, 19, true},
        {Family::Rifle, 0.44f, 19, false},
        // |0.44 / 22| = 0.02 s.
        {Family::Pistol, 0.44f, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(familyName(c.family)) + " let go " + std::to_string(c.letGoAt) + " behind");
        GunConfig config;
        config.family = c.family;
        config.withHammer = false;
        DragDriver gun(config);
        game::Repertir& handle = gun.handle();
        gun.grab();
        gun.dragTo(kSlideAt.x - c.letGoAt);
        // Counted before the release, so that only sounds of the return enter the difference
        // below.
        const auto releasesBefore = gun.soundFrames("sounds/rep release").size();
        gun.letGo();
        EXPECT_TRUE(handle.lockedTouch);
        EXPECT_TRUE(gun.weapon().isOptions);
        EXPECT_FALSE(gun.weapon().pistol.uZadnjiPolozaj);
        // Starts at one because letGo already covers the first step. The cap of 100 ends the loop
        // if the lock is never cleared.
        int frames = 1;
        while (handle.lockedTouch && frames < 100) {
            gun.frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.steps + 1) << "the end comes a frame after the last step";
        EXPECT_EQ(gun.part().localPosition(), kSlideAt);
        EXPECT_FALSE(gun.weapon().isOptions);
        EXPECT_EQ(gun.soundFrames("sounds/rep release").size() - releasesBefore, c.releaseSound ? 1u : 0u);
        EXPECT_TRUE(handle.repRealeaseBool);
        EXPECT_FALSE(handle.repPullBool);
        EXPECT_TRUE(gun.object("parts/pivot/cartridge").activeSelf()) << "a cartridge is in place";
    }
}

TEST(RepertirDrag, TheReturningPartDoesNotFollowTheFingerAndAnInertPartNeverMoves) {
    DragDriver gun({});
    gun.grab();
    gun.dragTo(kSlideAt.x - 1.0f);
    gun.letGo();
    // This second grab falls inside the return, which from 1.0 behind rest lasts 4 / 12 = 0.333 s,
    // or 22 steps. A part that followed the finger would end up 1.5 behind rest.
    gun.grab();
    gun.dragTo(kSlideAt.x - 1.5f);
    EXPECT_GT(gun.x(), kSlideAt.x - 1.0f) << "locked while it returns";
    gun.letGo();
    gun.frames(40);

    GunConfig inert;
    inert.tamper = [](engine::Scene& s) { s.findWithTag("slide")->getComponent<game::Repertir>()->noUse = true; };
    DragDriver still(inert);
    still.handle().DisableTouch(false); // only creation reads noUse
    still.grab();
    // On a working part this pull would cross the eject point and reach full back, so the empty
    // sound trace shows that neither event ran.
    still.dragTo(kSlideAt.x - 1.8f);
    still.letGo();
    EXPECT_EQ(still.x(), kSlideAt.x);
    EXPECT_EQ(still.t.trace.all("sound").size(), 0u);
}

TEST(RepertirDrag, APistolsSlideRaisesItsHammerAndAHalfRaisedHammerFallsOnRelease) {
    struct Case {
        // How far the slide is pulled back: 1.8 is full travel and cocks the hammer, while 0.25
        // raises it only part of the way.
        float pull;
        bool cockedAfterRelease;
    } cases[] = {{1.8f, true}, {0.25f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull);
        GunConfig config;
        config.family = Family::Pistol;
        DragDriver gun(config);
        game::Prebacaj& w = gun.weapon();
        engine::Transform& hammer = w.pistol.hammer->transform();
        hammer.setLocalRotation(engine::Quaternion::identity()); // down, as after the last round
        w.nategnut = false;
        gun.grab();
        // The second argument limits the move per frame, so 1.8 takes about 36 frames and the
        // hammer is carried up gradually.
        gun.dragTo(kSlideAt.x - c.pull, 0.05f);
        const float raised = hammer.localRotation().eulerAngles().z;
        EXPECT_GT(raised, 0.0f);
        EXPECT_LE(raised, 30.0f + 1e-3f);
        gun.frame(); // the finger holds still: a cocked hammer now counts
        EXPECT_EQ(w.nategnut, c.cockedAfterRelease);
        gun.letGo();
        // Twenty frames are 0.3125 s, enough for the slide's return and for the hammer to fall.
        gun.frames(20);
        const float after = hammer.localRotation().eulerAngles().z;
        if (c.cockedAfterRelease) {
            EXPECT_NEAR(after, 30.0f, 1e-3f);
        } else {
            EXPECT_NEAR(after, 0.0f, 1e-3f) << "falls back over half the fire delay";
            EXPECT_EQ(gun.handle().clampedz, 0.0f);
        }
    }
}

// Found by the long soak: the hammer of a pistol falls before its shot, and a slide worked in
// that moment ejects the round the shot was to fire.
TEST(RepertirDrag, APistolsLastRoundEjectedWhileItsHammerFallsIsNotFiredToo) {
    GunConfig config;
    config.family = Family::Pistol;
    DragDriver gun(config);
    game::Prebacaj& w = gun.weapon();
    ASSERT_TRUE(w.pistol.withHammer);
    w.countt = 1;
    w.CanFire = true; // the fire button: the finger stays free for the slide
    // One frame starts the hammer's fall; the shot is still pending when the slide is worked.
    gun.frame();
    w.CanFire = false;
    gun.grab();
    gun.dragTo(kSlideAt.x - 1.35f, 1.35f); // to the eject point in one move, before the hammer is down
    ASSERT_EQ(w.countt, 0) << "the slide took the round out";
    // Long enough for the hammer to land, so a shot that was still pending would show up in the
    // trace.
    gun.frames(30);
    EXPECT_EQ(w.countt, 0);
    EXPECT_EQ(gun.shots(), 0u);
}

// The state between reload and rack is carried by firstTimeRep and PrviReload: both are false once
// the magazine is in and true after the stroke. The count rises to 2 with the magazine, and the
// stroke leaves it alone.
TEST(RepertirDrag, AStrokeAfterAnEmptyMagazineWentInIsDryGoingBackAndChambersGoingForward) {
    GunConfig config;
    config.Count = 2;
    config.SetModeOfFire = 3;
    DragDriver gun(config);
    game::Prebacaj& w = gun.weapon();
    game::Repertir& handle = gun.handle();
    engine::GameObject& cartridge = gun.object("parts/pivot/cartridge");
    gun.pressTrigger();
    // In this mode one long press fires both rounds, which leaves the chamber empty as well as the
    // magazine.
    gun.frames(40);
    gun.release();
    gun.frame();
    ASSERT_EQ(gun.shots(), 2u);
    ASSERT_EQ(w.countt, 0);
    ASSERT_FALSE(cartridge.activeSelf());
    // The magazine out and back in, tapped.
    for (int tap = 0; tap < 2; ++tap) {
        // The first tap takes the magazine out and the second puts it in; the 90 frames let one
        // motion finish before the next press.
        gun.pressAt(kMagazineAt);
        gun.frame();
        gun.release();
        gun.frames(90);
    }
    ASSERT_EQ(w.countt, 2);
    ASSERT_FALSE(handle.firstTimeRep);
    ASSERT_FALSE(handle.PrviReload);
    const auto ejects = gun.soundFrames("sounds/eject shell sound main").size();

    gun.grab();
    gun.dragTo(kSlideAt.x - 1.5f);
    EXPECT_EQ(gun.soundFrames("sounds/eject shell sound main").size(), ejects) << "nothing to eject";
    EXPECT_FALSE(w.readyToFire);
    gun.dragTo(kSlideAt.x - 2.0f);
    EXPECT_EQ(gun.soundFrames("sounds/rep pull").size(), 1u) << "full back";
    EXPECT_TRUE(w.readyToFire);
    EXPECT_TRUE(handle.firstTimeRep);
    EXPECT_TRUE(handle.repPullBool) << "the dry arm, at once at full back";
    EXPECT_EQ(w.countt, 2);
    gun.dragTo(kSlideAt.x - 0.9f);
    EXPECT_TRUE(cartridge.activeSelf()) << "chambered going forward";
    gun.dragTo(kSlideAt.x + 0.5f);
    EXPECT_EQ(gun.soundFrames("sounds/rep release").size(), 1u);
    gun.letGo();
    // Thirty frames outlast a return even from rest, which by |x / 12| with x = -3 is 0.25 s, or
    // 16 steps.
    gun.frames(30);
    EXPECT_EQ(w.countt, 2);
    EXPECT_TRUE(handle.PrviReload);
    gun.pressTrigger();
    gun.frame();
    gun.release();
    gun.frame();
    EXPECT_EQ(gun.shots(), 3u);
}

// One frame moves the part by 1.8, so both events fall due together. Full back runs first, then
// the ejection clears its once-only flag, and a finger still holding at full back sets the event
// off again on the next frame. The round itself is ejected once: 30 - 1 = 29.
TEST(RepertirDrag, APullThatCrossesTheEjectPointAndFullBackInOneFrameRunsFullBackTwice) {
    DragDriver gun({});
    game::Prebacaj& w = gun.weapon();
    gun.grab();
    gun.dragTo(kSlideAt.x - 1.8f, 1.8f);
    EXPECT_EQ(gun.soundFrames("sounds/rep pull").size(), 1u);
    EXPECT_EQ(gun.soundFrames("sounds/eject shell sound main").size(), 1u) << "after the full-back event";
    EXPECT_FALSE(gun.handle().repEndPlaySoundOnce) << "cleared by the ejection";
    EXPECT_EQ(w.countt, 29);
    gun.frame(); // the finger holds still at full back
    EXPECT_EQ(gun.soundFrames("sounds/rep pull").size(), 2u);
    EXPECT_TRUE(w.readyToFire);
    gun.dragTo(kSlideAt.x + 0.5f);
    gun.letGo();
    gun.frames(30);
    EXPECT_EQ(w.countt, 29);
    EXPECT_TRUE(gun.object("parts/pivot/cartridge").activeSelf());
}

// The shot that empties the pistol leaves the slide at full back with uZadnjiPolozaj set. Closing
// it takes a touch on the slide: grab and letGo without a drag start the return, and that clears
// the flag and chambers the round.
TEST(RepertirDrag, AnEmptyPistolsSlideStaysBackUntilRackedAndThenChambersFromANewMagazine) {
    GunConfig config;
    config.family = Family::Pistol;
    config.Count = 1;
    config.SetModeOfFire = 2;
    DragDriver gun(config);
    game::Prebacaj& w = gun.weapon();
    gun.pressTrigger();
    gun.frame();
    gun.release();
    gun.frames(40);
    ASSERT_EQ(gun.shots(), 1u);
    EXPECT_EQ(gun.x(), kSlideAt.x - 1.8f) << "locked back";
    EXPECT_TRUE(w.pistol.uZadnjiPolozaj);
    for (int tap = 0; tap < 2; ++tap) {
        gun.pressAt(kMagazineAt);
        gun.frame();
        gun.release();
        gun.frames(90);
    }
    ASSERT_EQ(w.countt, 1);
    EXPECT_EQ(gun.x(), kSlideAt.x - 1.8f) << "a new magazine does not close the slide";
    // A tap on the slide lets it go forward: it chambers the new round and the pistol is ready.
    gun.grab();
    gun.letGo();
    gun.frames(30);
    EXPECT_EQ(gun.x(), kSlideAt.x);
    EXPECT_FALSE(w.pistol.uZadnjiPolozaj);
    EXPECT_TRUE(w.readyToFire);
    EXPECT_TRUE(gun.object("parts/pivot/cartridge").activeSelf());
    gun.pressTrigger();
    gun.frame();
    gun.release();
    gun.frames(30);
    EXPECT_EQ(gun.shots(), 2u);
}

// The chamber check: drawn back less than a third of its 1.8 stroke and let go, the part feeds
// nothing into an empty chamber (it used to show a cartridge there that the next full stroke then
// threw out as a live round); from a third on, the release feeds as it always has.
TEST(RepertirDrag, LetGoWithinAThirdOfItsStrokeThePartFeedsNothingIntoAnEmptyChamber) {
    struct Case {
        float pull; // behind rest, before it is let go
        bool fed;
    } cases[] = {{0.3f, false}, {0.55f, false}, {0.7f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull);
        GunConfig config;
        config.Count = 2;
        DragDriver gun(config);
        game::Prebacaj& w = gun.weapon();
        engine::GameObject& cartridge = gun.object("parts/pivot/cartridge");
        gun.pressTrigger();
        gun.frames(40);
        gun.release();
        gun.frame();
        for (int tap = 0; tap < 2; ++tap) { // the magazine out and back in: two rounds, the chamber empty
            gun.pressAt(kMagazineAt);
            gun.frame();
            gun.release();
            gun.frames(90);
        }
        ASSERT_EQ(w.countt, 2);
        ASSERT_FALSE(cartridge.activeSelf());

        gun.grab();
        gun.dragTo(kSlideAt.x - c.pull);
        EXPECT_NEAR(gun.handle().dragTravel(), c.pull, 1e-4f);
        gun.letGo();
        gun.frames(40);
        EXPECT_EQ(gun.part().localPosition(), kSlideAt) << "home";
        EXPECT_EQ(cartridge.activeSelf(), c.fed);
        EXPECT_EQ(w.countt, 2);
        if (c.fed) continue;
        // A full stroke then finds the chamber empty: nothing thrown out, a round chambered.
        const auto ejects = gun.soundFrames("sounds/eject shell sound main").size();
        gun.grab();
        gun.dragTo(kSlideAt.x - 2.0f);
        gun.dragTo(kSlideAt.x + 0.5f);
        gun.letGo();
        gun.frames(30);
        EXPECT_EQ(gun.soundFrames("sounds/eject shell sound main").size(), ejects);
        EXPECT_EQ(w.countt, 2);
        EXPECT_TRUE(cartridge.activeSelf());
    }
}

} // namespace
} // namespace weapon_test
