// The magazine: out leaves only a chambered round, in loads the smaller of capacity and the
// stock read when it came out, taps and the reload button with their lock-outs, and the release
// button's feedback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/widgets/Button.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Drives the magazine in steps of 0.02 s, so that the lock-outs and waits under test come out as
// whole numbers of frames.
struct MagazineDriver : GunDriver {
    explicit MagazineDriver(int stock, GunConfig config = {}) : GunDriver(stock) {
        dt = 0.02f; // one fixed step a frame: each tap is seen
        load(config);
    }
    void runFor(float seconds) {
        // The small allowance absorbs rounding. Twenty steps of 0.02f add up to slightly less than
        // 0.4f, and without it runFor(0.4f) would run a 21st frame and blur the checks made one
        // frame either side of a deadline.
        const double until = engine().time().time + seconds - 1e-6;
        while (engine().time().time < until) frame();
    }
    // Takes two frames, 0.04 s in this driver, and tests that measure a lock-out from the press
    // must count them.
    void tap(engine::Vector3 at) {
        pressAt(at);
        frame();
        release();
        frame();
    }
    void fire() {
        pressTrigger();
        frame();
        release();
        frames(30);
    }
    // Counts only the pushing-in clip, since the same event list also holds the pulling-out one.
    std::size_t magInClips() {
        std::size_t n = 0;
        for (auto* e : events("clip", "magazine")) n += std::get<std::string>(*e->find("clip")) == "AK-47 magIn";
        return n;
    }
};

// Taking the magazine out leaves one round only if the weapon was both ready and not empty.
// Pushing it in then sets the count to min(capacity, stock), replacing that round instead of
// adding to it: min(30, 12) is 12, and with no stock the count goes from 1 to 0. A full stroke is
// needed where nothing was left chambered.
TEST(Reload, OutKeepsTheChamberedRoundAndInLoadsTheSmallerOfCapacityAndStock) {
    struct Case {
        const char* name;
        int stock;
        int counttBefore;
        bool ready;
        int counttOut, counttIn;
        bool needsAFullStroke;
    } cases[] = {
        {"stock 100", 100, 30, true, 1, 30, false},         {"stock 12", 12, 12, true, 1, 12, false},
        {"nothing chambered", 100, 30, false, 0, 30, true}, {"empty weapon", 100, 0, true, 0, 30, true},
        {"empty stock", 0, 5, true, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MagazineDriver gun(c.stock);
        game::Prebacaj& w = gun.weapon();
        game::Reload& mag = gun.magazine();
        game::Repertir& handle = gun.handle();
        // Both are set directly, because some of these pairs, such as ready with no rounds, are
        // there to show that readiness alone does not leave a round behind.
        w.countt = c.counttBefore;
        w.readyToFire = c.ready;

        mag.Otvori();
        EXPECT_TRUE(mag.isOpen);
        EXPECT_TRUE(w.magOut);
        EXPECT_TRUE(handle.outMagazin);
        EXPECT_EQ(w.countt, c.counttOut);
        EXPECT_EQ(mag.availableBullets, c.stock);
        gun.runFor(1.0f);

        // Zatvori is a coroutine and has to be started on the magazine. Its first part runs at
        // once, so the flags below have changed before a frame has passed; the rounds follow after
        // its wait.
        gun.magazine().startRoutine(mag.Zatvori());
        EXPECT_FALSE(mag.isOpen);
        EXPECT_FALSE(w.magOut);
        EXPECT_EQ(w.countt, c.counttOut) << "the rounds go in 0.4 s later";
        EXPECT_EQ(handle.firstTimeRep, !c.needsAFullStroke);
        EXPECT_EQ(handle.PrviReload, !c.needsAFullStroke);
        // Nineteen steps of 0.02 s, one short of the 0.4 s wait. The handle still counts the
        // magazine as out until the rounds are in.
        gun.runFor(0.38f);
        EXPECT_TRUE(handle.outMagazin);
        gun.runFor(0.02f);
        EXPECT_EQ(w.countt, c.counttIn);
        EXPECT_FALSE(handle.outMagazin);
        EXPECT_EQ(gun.object("Canvas/status/Text").getComponent<engine::Text>()->text(), std::to_string(c.counttIn));
        EXPECT_EQ(gun.stock(), c.stock) << "reloading spends nothing";
        auto clips = gun.events("clip", "magazine");
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_EQ(std::get<std::string>(*clips[0]->find("clip")), "AK-47 magOut");
        EXPECT_EQ(std::get<std::string>(*clips[1]->find("clip")), "AK-47 magIn");
    }
}

TEST(Reload, TheStockIsReadWhenTheMagazineComesOut) {
    MagazineDriver gun(12);
    gun.magazine().Otvori();
    // Raised between the two halves of the reload. If pushing in read the stock again the count
    // would be min(30, 100) = 30 and not 12.
    gun.t.services.prefs.setInt("bullets", 100);
    gun.magazine().startRoutine(gun.magazine().Zatvori());
    gun.runFor(0.5f);
    EXPECT_EQ(gun.weapon().countt, 12);
}

TEST(Reload, ATapTakesTheMagazineOutOrPushesItInAndLocksFurtherTapsFor0Point7Seconds) {
    MagazineDriver gun(100);
    game::Reload& mag = gun.magazine();
    gun.tap(kMagazineAt);
    EXPECT_TRUE(mag.isOpen);
    EXPECT_TRUE(mag.disableM);
    // Comes well within the 0.7 s. If it got through, it would push the magazine straight back in.
    gun.tap(kMagazineAt);
    EXPECT_TRUE(mag.isOpen) << "locked out";
    gun.runFor(0.7f);
    EXPECT_FALSE(mag.disableM);
    gun.tap(kMagazineButtonAt); // the release button works too
    EXPECT_FALSE(mag.isOpen);
    gun.runFor(1.0f);
    // The flag is static and so belongs to the class, not to this magazine. DisableTouch(false)
    // below clears it again.
    game::Reload::isOptions = true; // the options menu is open
    gun.tap(kMagazineAt);
    EXPECT_FALSE(mag.isOpen);
    mag.DisableTouch(false);
    gun.tap(kTriggerAt);
    EXPECT_FALSE(mag.isOpen) << "a tap elsewhere";
    gun.tap(kMagazineAt);
    EXPECT_TRUE(mag.isOpen);
}

// The timeline from the first click: out at once, pushed in at 0.5 + 0.4 = 0.9 s, rounds loaded at
// 1.3 s, lock-out over at 2.6 s. The second click falls at 1.3 s and is dropped.
TEST(Reload, TheReloadButtonRunsAWholeCycleAndIsLockedOutMeanwhile) {
    GunConfig config;
    config.magOutLength = 0.5f;
    MagazineDriver gun(100, config);
    game::Reload& mag = gun.magazine();
    game::Prebacaj& w = gun.weapon();
    w.countt = 7;
    mag.magazineClick();
    EXPECT_TRUE(mag.isOpen);
    EXPECT_EQ(w.countt, 1);
    gun.runFor(0.88f);
    EXPECT_TRUE(mag.isOpen) << "out for the clip's length plus 0.4 s";
    gun.runFor(0.02f);
    EXPECT_FALSE(mag.isOpen);
    gun.runFor(0.4f);
    EXPECT_EQ(w.countt, 30);
    mag.magazineClick();
    EXPECT_FALSE(mag.isOpen) << "2.6 s lock-out";
    gun.runFor(1.3f);
    EXPECT_FALSE(mag.disableM);
    mag.magazineClick();
    EXPECT_TRUE(mag.isOpen);
    // Lets the second cycle finish and its 2.6 s lock-out pass, or the click below would be
    // dropped.
    gun.runFor(2.7f);
    // Out already: the button only pushes it in, and locks for 1.1 s.
    mag.Otvori();
    mag.magazineClick();
    EXPECT_FALSE(mag.isOpen);
    gun.runFor(1.08f);
    EXPECT_TRUE(mag.disableM);
    gun.runFor(0.02f);
    EXPECT_FALSE(mag.disableM);
}

// All four kinds of feedback are switched on together, and the checks sample them at about 0.12,
// 0.54, 0.74 and 0.84 s after the magazine starts out. Moving a sample by a few frames may land it
// inside a motion.
TEST(Reload, TheReleaseButtonTurnsSlidesScalesAndBlinksAsItsSettingsSay) {
    GunConfig config;
    config.tamper = [](engine::Scene& s) {
        engine::GameObject& button = *s.findByPath("parts/pivot/mag button");
        button.addComponent<engine::SpriteRenderer>();
        auto& set = s.findWithTag("magazin")->getComponent<game::Reload>()->setttings;
        set.gm = &button;
        set.rotate = set.translate = set.scale = set.OnOff = true;
        set.animationValue = 20;
        set.scaleValue = 1.5f;
    };
    MagazineDriver gun(100, config);
    engine::Transform& button = gun.object("parts/pivot/mag button").transform();
    auto* sprite = button.gameObject().getComponent<engine::SpriteRenderer>();
    game::Reload& mag = gun.magazine();

    // Turn 0.1 s, wait 0.4 s, turn back while the button slides in 0.1 s, wait 0.2 s, slide
    // back, toggle the scale and blink for 0.2 s.
    mag.Otvori();
    gun.runFor(0.12f);
    // A turn to -20 degrees reads back as 360 - 20 = 340.
    EXPECT_NEAR(button.rotation().eulerAngles().z, 340.0f, 1e-3f) << "turned to -animationValue";
    gun.runFor(0.42f);
    // Maps the angle to the range -180 to 180, so that a tiny negative remainder, read as 359.999,
    // compares as -0.001 and not as almost a full turn.
    EXPECT_NEAR(std::fmod(button.rotation().eulerAngles().z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_EQ(button.localPosition(), mag.setttings.EndPosT);
    EXPECT_TRUE(sprite->enabled());
    gun.runFor(0.2f);
    EXPECT_EQ(button.localPosition(), kMagazineButtonAt) << "and back";
    EXPECT_EQ(button.localScale(), (engine::Vector3{1, 1, 1})) << "first run: onOffValue was false";
    EXPECT_FALSE(sprite->enabled()) << "blinking";
    gun.runFor(0.1f);
    EXPECT_TRUE(sprite->enabled());

    mag.startRoutine(mag.Zatvori());
    gun.runFor(0.12f);
    EXPECT_NEAR(button.rotation().eulerAngles().z, 340.0f, 1e-3f);
    gun.runFor(0.9f);
    // The scale flips between the two values once per run: the first run set 1, this one sets 1.5.
    // The third component stays 1.
    EXPECT_EQ(button.localScale(), (engine::Vector3{1.5f, 1.5f, 1}));
    EXPECT_TRUE(sprite->enabled());
}

TEST(Reload, AnInverseBlinkShowsTheSpriteForTheWaitAndThenHidesIt) {
    struct Case {
        bool inverse;
        bool during, after;
    } cases[] = {{false, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inverse);
        GunConfig config;
        config.tamper = [&c](engine::Scene& s) {
            engine::GameObject& button = *s.findByPath("parts/pivot/mag button");
            // Starts the sprite in the opposite state, so that the check made at once proves a
            // change and not just the starting value.
            button.addComponent<engine::SpriteRenderer>().setEnabled(!c.during);
            auto& set = s.findWithTag("magazin")->getComponent<game::Reload>()->setttings;
            set.gm = &button;
            set.translate = false;
            set.OnOff = true;
            set.InverseOnOff = c.inverse;
        };
        MagazineDriver gun(100, config);
        auto* sprite = gun.object("parts/pivot/mag button").getComponent<engine::SpriteRenderer>();
        gun.magazine().Otvori();
        EXPECT_EQ(sprite->enabled(), c.during) << "at once";
        gun.runFor(0.18f);
        EXPECT_EQ(sprite->enabled(), c.during);
        gun.runFor(0.02f);
        EXPECT_EQ(sprite->enabled(), c.after) << "after 0.2 s";
    }
}

// The press lasts one frame, and input held only in a frame without a fixed step would be lost if
// the step alone looked for it. Six frames at 60 fps last 0.1 s, which holds five steps, so
// starting from six successive frames meets the one without.
TEST(Reload, ATapIsSeenInEveryFramePhaseAt60FpsAlsoInAFrameWithoutAFixedStep) {
    // Fixed steps come 50 times a second: at 60 fps one frame in six runs none.
    bool coveredAFrameWithoutAStep = false;
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(phase);
        GunDriver gun(100);
        gun.load({});
        gun.frames(phase);
        gun.pressAt(kMagazineAt);
        gun.frame();
        if (gun.engine().time().fixedStepsThisFrame == 0) coveredAFrameWithoutAStep = true;
        gun.release();
        gun.frame();
        EXPECT_TRUE(gun.magazine().isOpen);
        // Seen once: nothing pushes it back in when the lock-out ends.
        gun.frames(60);
        EXPECT_TRUE(gun.magazine().isOpen);
        EXPECT_EQ(gun.events("clip", "magazine").size(), 1u);
    }
    // Guards the test itself: without such a frame among the phases the loop would pass and prove
    // nothing about it.
    EXPECT_TRUE(coveredAFrameWithoutAStep);
}

TEST(Reload, APressInAFrameOfZeroTimeIsSeenByTheNextFixedStep) {
    GunDriver gun(100);
    gun.load({});
    // A frame of zero length runs no fixed step, so the press has to be kept through it and even
    // through the release, until time moves again.
    gun.dt = 0;
    gun.pressAt(kMagazineButtonAt);
    gun.frame();
    EXPECT_EQ(gun.engine().time().fixedStepsThisFrame, 0);
    EXPECT_FALSE(gun.magazine().isOpen);
    gun.release();
    gun.frame();
    gun.dt = 0.02f;
    gun.frame();
    EXPECT_TRUE(gun.magazine().isOpen);
}

// The counterpart of the test above: a press on the trigger must not be kept as a magazine press,
// so the three later steps find nothing to act on.
TEST(Reload, ATapMissingTheMagazineLeavesNothingForALaterStep) {
    GunDriver gun(100);
    gun.load({});
    gun.dt = 0;
    gun.pressAt(kTriggerAt);
    gun.frame();
    gun.release();
    gun.dt = 0.02f;
    gun.frames(3);
    EXPECT_FALSE(gun.magazine().isOpen);
    EXPECT_TRUE(gun.events("clip", "magazine").empty());
}

// Checks each lock-out from both sides, with presses shortly before its end dropped and one after
// it accepted.
TEST(Reload, EachWayOfMovingTheMagazineLocksTapsAndTheButtonForItsOwnTime) {
    struct Case {
        const char* name;
        bool startOut;
        bool byButton;
        float lockout;
    } cases[] = {
        {"a tap taking it out", false, false, 0.7f},
        {"a tap pushing it in", true, false, 0.7f},
        {"the button's whole cycle", false, true, 2.6f},
        {"the button pushing it in", true, true, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MagazineDriver gun(100);
        game::Reload& mag = gun.magazine();
        if (c.startOut) {
            mag.Otvori();
            gun.runFor(1.0f);
        }
        // Read before the press, because a tap itself uses up 0.04 s while a click on the button
        // uses none.
        const double at = gun.engine().time().time;
        if (c.byButton) mag.magazineClick();
        else gun.tap(kMagazineAt);
        EXPECT_NE(mag.isOpen, c.startOut);
        // Stops 0.04 s before the end, whichever way the magazine was moved. For a tap that is 0.7
        // - 0.04 - 0.04 = 0.62 s of waiting, for the whole cycle 2.56 s.
        gun.runFor(c.lockout - 0.04f - static_cast<float>(gun.engine().time().time - at));
        EXPECT_TRUE(mag.disableM);
        const bool settled = mag.isOpen; // the whole cycle has pushed it back in by now
        mag.magazineClick();
        gun.tap(kMagazineButtonAt);
        EXPECT_EQ(mag.isOpen, settled) << "presses during the lock-out are dropped";
        gun.runFor(0.1f);
        EXPECT_FALSE(mag.disableM) << "clear once its time is up";
        gun.tap(kMagazineAt);
        EXPECT_NE(mag.isOpen, settled) << "and the next tap works";
    }
}

TEST(Reload, AMagazineOutClipLongerThanTheLockOutLetsAPressPushItInOnceAndTheCycleLeavesItSeated) {
    struct Case {
        const char* name;
        bool tap;
    } cases[] = {{"the reload button", false}, {"a tap", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunConfig config;
        config.magOutLength = 2.5f;
        MagazineDriver gun(100, config);
        game::Reload& mag = gun.magazine();
        mag.magazineClick();
        gun.runFor(2.62f);
        EXPECT_FALSE(mag.disableM) << "the 2.6 s lock-out ends before the 2.9 s wait";
        EXPECT_TRUE(mag.isOpen);
        if (c.tap) gun.tap(kMagazineAt);
        else mag.magazineClick();
        EXPECT_FALSE(mag.isOpen);
        gun.runFor(0.5f);
        EXPECT_EQ(gun.weapon().countt, 30);
        // A marker for a second load. The cycle's own wait ends at 2.9 s, so a repeated push would
        // load at about 3.3 s, after this line, and turn 12 back into 30.
        gun.weapon().countt = 12; // fired meanwhile
        gun.runFor(1.0f);
        EXPECT_EQ(gun.magInClips(), 1u) << "not pushed in a second time";
        EXPECT_EQ(gun.weapon().countt, 12);
    }
}

TEST(Reload, WithoutAChangeAMagazineOutClipWithinTheLockOutIsPushedInByTheCycle) {
    MagazineDriver gun(100);
    gun.magazine().magazineClick();
    gun.runFor(1.0f);
    EXPECT_FALSE(gun.magazine().isOpen);
    EXPECT_EQ(gun.magInClips(), 1u);
}

// The top round follows the count at each clip: with 5 rounds and one chambered it shows as the
// magazine comes out, with 0 it does not. Going in, it depends on what the stock can load.
TEST(Reload, TheClipsEventsPlayTheMagazineSoundsAndShowTheTopRoundOnlyWhileThereAreRounds) {
    struct Case {
        const char* name;
        int stock;
        bool emptyFirst;
        bool topRoundOut, topRoundIn;
    } cases[] = {
        {"emptied, then a full magazine", 100, true, false, true},
        {"a round chambered", 100, false, true, true},
        {"no stock to load", 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MagazineDriver gun(c.stock);
        game::Prebacaj& w = gun.weapon();
        if (c.emptyFirst) w.countt = 0;
        else w.countt = 5;
        engine::GameObject& top = gun.object("magazine/top round");
        gun.tap(kMagazineAt);
        gun.runFor(1.0f);
        EXPECT_EQ(gun.soundFrames("sounds/mag out").size(), 1u);
        EXPECT_EQ(top.activeSelf(), c.topRoundOut);
        gun.tap(kMagazineAt);
        gun.runFor(1.0f);
        EXPECT_EQ(gun.soundFrames("sounds/mag in").size(), 1u);
        EXPECT_EQ(top.activeSelf(), c.topRoundIn);
    }
}

// Emptying the weapon leaves nothing chambered, so the reload restores the count to 3 but not
// readiness; the pull gives no shot until the handle has been worked. Reloading leaves the stock
// alone and each shot takes one from it: 100 - 4 = 96.
TEST(Reload, ARifleFiredEmptyIsReloadedByTappingAndNeedsAFullStrokeBeforeItFires) {
    GunConfig config;
    config.Count = 3;
    MagazineDriver gun(100, config);
    game::Prebacaj& w = gun.weapon();
    gun.runFor(0.2f); // past the fire delay
    for (int i = 0; i < 3; ++i) gun.fire();
    EXPECT_EQ(gun.shots(), 3u);
    EXPECT_EQ(w.countt, 0);
    gun.tap(kMagazineAt);
    gun.runFor(1.0f);
    gun.tap(kMagazineAt);
    gun.runFor(1.0f);
    EXPECT_EQ(w.countt, 3);
    gun.fire();
    EXPECT_EQ(gun.shots(), 3u) << "nothing chambered";
    gun.rack();
    EXPECT_TRUE(w.readyToFire);
    gun.fire();
    EXPECT_EQ(gun.shots(), 4u);
    EXPECT_EQ(gun.stock(), 96);
}

// The count goes from 4 to the 1 chambered round, then to 30 with the magazine in, then to 29
// after the shot. The round kept in the chamber means no stroke is needed in between.
TEST(Reload, AMagazinePushedIntoAWeaponWithARoundReadyFiresAtOnce) {
    MagazineDriver gun(100);
    game::Prebacaj& w = gun.weapon();
    w.countt = 4;
    gun.runFor(0.2f);
    gun.tap(kMagazineAt);
    gun.runFor(1.0f);
    EXPECT_EQ(w.countt, 1);
    gun.tap(kMagazineAt);
    gun.runFor(1.0f);
    gun.fire();
    EXPECT_EQ(gun.shots(), 1u);
    EXPECT_EQ(w.countt, 29) << "capacity, not capacity + 1, then one shot";
}

TEST(Reload, AControlsCallCarriesDisableTouchsArgumentToTheMagazineAndTheWeapon) {
    struct Case {
        bool argument;
        bool tapMoves;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        GunConfig config;
        // Builds the button in the scene as stored calls that name a target object, a method and
        // one bool, so the test goes through the lookup by name and not through a direct C++ call.
        config.tamper = [&c](engine::Scene& s) {
            auto& button = s.createObject("options button", s.findByPath("Canvas")).addComponent<engine::Button>();
            for (const char* target : {"magazine", "trigger"}) {
                engine::PersistentCall call;
                call.target = s.findByPath(target);
                call.method = "DisableTouch";
                call.boolArgument = c.argument;
                button.onClickCalls.push_back(call);
            }
        };
        MagazineDriver gun(100, config);
        // Both flags start at the opposite of the argument, so each has to be changed by the
        // click. One call reaches the magazine's class and the other the weapon.
        game::Reload::isOptions = !c.argument;
        gun.weapon().isOptions = !c.argument;
        gun.object("Canvas/options button").getComponent<engine::Button>()->click();
        EXPECT_EQ(game::Reload::isOptions, c.argument);
        EXPECT_EQ(gun.weapon().isOptions, c.argument);
        gun.tap(kMagazineAt);
        EXPECT_EQ(gun.magazine().isOpen, c.tapMoves);
    }
}

} // namespace
} // namespace weapon_test
