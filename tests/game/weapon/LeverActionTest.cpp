// The lever rifle's action frame by frame on its shipped scene: where the bolt, hammer and carrier
// stand at chosen points of each stroke, the case thrown at its point and not before, what a full,
// a short and a nearly full stroke leave in the chamber, and what the trigger does at each step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "game/weapon/LeverAction.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/RenderedGun.h"

namespace {

using Chamber = game::LeverAction::Chamber;
using testing_support::RenderedGun;

struct Rifle {
    RenderedGun g{"Lever Rifle"};
    game::LeverAction& lever = *g.engine.findWithTag("lever")->getComponent<game::LeverAction>();
    game::Prebacaj& weapon = *g.engine.findWithTag("tr")->getComponent<game::Prebacaj>();
    engine::GameObject& bolt = *g.engine.activeScene().findByPath("parts/pivot/bolt");
    engine::GameObject& hammer = *g.engine.activeScene().findByPath("parts/pivot/hammer");
    engine::GameObject& carrier = *g.engine.activeScene().findByPath("parts/pivot/carrier");
    engine::ParticleSystem& shells = *g.engine.findWithTag("eject shell")->getComponent<engine::ParticleSystem>();
    const float boltRest = bolt.transform().localPosition().x;
    const float carrierRest = carrier.transform().localPosition().y;

    float boltBack() const { return boltRest - bolt.transform().localPosition().x; }
    float lift() const { return carrier.transform().localPosition().y - carrierRest; }
    float hammerAngle() const {
        float z = hammer.transform().localRotation().eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    // A pull of the trigger as the FIRE control gives it, held for a frame: whether it clicked.
    bool pull() {
        weapon.CanFire = true;
        g.frames(1);
        const bool clicked = weapon.notLoadedSound->isPlaying();
        weapon.CanFire = false;
        g.frames(20);
        return clicked;
    }
    // The lever swung to `to` degrees over `n` frames, one step a frame.
    void swing(float to, int n) {
        const float from = lever.angle();
        for (int f = 1; f <= n; ++f) {
            lever.SetAngle(from + (to - from) * static_cast<float>(f) / static_cast<float>(n));
            g.frames(1);
        }
    }
};

TEST(LeverAction, TheDownStrokeUnlocksCocksThrowsTheCaseAndLiftsTheNextRoundEachAtItsPoint) {
    Rifle r;
    r.pull();
    ASSERT_EQ(r.lever.chamber(), Chamber::Fired);
    ASSERT_FALSE(r.lever.cocked());
    EXPECT_NEAR(r.hammerAngle(), 0, 0.5f) << "the hammer fell";
    const float full = r.lever.throwAngle;
    bool thrown = false;
    for (int f = 1; f <= 40; ++f) {
        r.lever.SetAngle(full * static_cast<float>(f) / 40);
        r.g.frames(1);
        const float s = r.lever.share();
        SCOPED_TRACE(testing::Message() << "share " << s);
        // The locking block drops before the bolt moves; then the bolt runs back its whole travel.
        if (s <= game::LeverAction::kUnlockShare) {
            EXPECT_NEAR(r.boltBack(), 0, 1e-4f);
        } else {
            EXPECT_GT(r.boltBack(), 0);
        }
        // Its rear rides the hammer back: at full cock by the time the bolt is part way.
        if (s >= game::LeverAction::kCockedBy) {
            EXPECT_NEAR(r.hammerAngle(), r.lever.hammerCocked, 0.5f);
        } else {
            EXPECT_LT(r.hammerAngle(), r.lever.hammerCocked - 0.5f);
        }
        // The case goes at the throw's point and no sooner; the carrier lifts only after it.
        const bool past = s >= game::LeverAction::kEjectAt;
        EXPECT_EQ(r.lever.chamber(), past ? Chamber::Empty : Chamber::Fired);
        if (past && !thrown) {
            EXPECT_TRUE(r.shells.isPlaying()) << "the fired case thrown out of the port";
            thrown = true;
        }
        if (!past) {
            EXPECT_NEAR(r.lift(), 0, 1e-4f);
        }
        EXPECT_EQ(r.weapon.readyToFire, false) << "an open lever never fires";
    }
    EXPECT_TRUE(thrown);
    EXPECT_NEAR(r.boltBack(), r.lever.boltTravel, 1e-4f);
    EXPECT_NEAR(r.lift(), r.lever.carrierLift, 1e-4f);
    EXPECT_TRUE(r.lever.roundOnCarrier());
    EXPECT_EQ(r.weapon.countt, r.weapon.Count - 1);

    // Up: the round taken off the carrier as the carrier starts down, the bolt home and locked.
    for (int f = 39; f >= 0; --f) {
        r.lever.SetAngle(full * static_cast<float>(f) / 40);
        r.g.frames(1);
        const float s = r.lever.share();
        SCOPED_TRACE(testing::Message() << "up, share " << s);
        EXPECT_EQ(r.lever.chamber(), s < game::LeverAction::kEjectAt ? Chamber::Live : Chamber::Empty);
        EXPECT_EQ(r.weapon.readyToFire, f == 0);
    }
    EXPECT_NEAR(r.boltBack(), 0, 1e-4f);
    EXPECT_NEAR(r.lift(), 0, 1e-4f);
    EXPECT_TRUE(r.lever.cocked());
}

TEST(LeverAction, WhatAStrokeLeavesInTheChamberFollowsHowFarTheLeverWent) {
    struct Case {
        const char* what;
        float share; // how far down before it comes back up
        Chamber chamber;
        bool roundOnCarrier;
        int countAfter; // of the seven, one fired in the chamber
    } cases[] = {
        {"too short to cock: nothing changes", 0.3f, Chamber::Fired, false, 7},
        {"short of the throw: the fired case stays", 0.7f, Chamber::Fired, false, 7},
        {"past the throw, short of the stop: the chamber is left empty", 0.9f, Chamber::Empty, true, 6},
        {"to the stop: the next round chambered", 1.0f, Chamber::Live, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rifle r;
        r.pull();
        r.swing(r.lever.throwAngle * c.share, 12);
        r.swing(0, 12);
        EXPECT_EQ(r.lever.chamber(), c.chamber);
        EXPECT_EQ(r.lever.roundOnCarrier(), c.roundOnCarrier);
        EXPECT_EQ(r.weapon.countt, c.countAfter);
        EXPECT_EQ(r.lever.cocked(), c.share >= game::LeverAction::kCockedBy);
    }
}

TEST(LeverAction, TheTriggerFiresOnlyAClosedLeverOnALiveRoundWithTheHammerCocked) {
    struct Case {
        const char* what;
        float openShare; // the lever held this far down at the pull
        bool firstShot; // a shot fired before, its case left in
        bool fires;
        bool clicks; // the hammer falls on nothing
    } cases[] = {
        {"closed on a live round", 0.0f, false, true, false},
        // The trigger cannot move: no shot, no click, the hammer stays back.
        {"the lever a little open", 0.05f, false, false, false},
        {"the lever at its stop", 1.0f, false, false, false},
        {"the hammer down on a fired case", 0.0f, true, false, false},
        // Thrown past the throw and closed short of the stop: the hammer falls on an empty chamber.
        {"closed on an empty chamber", 0.9f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rifle r;
        if (c.firstShot) r.pull();
        const int stock = r.g.services.prefs.getInt("bullets", 0);
        if (c.openShare > 0) r.swing(r.lever.throwAngle * c.openShare, 6);
        if (c.clicks) r.swing(0, 6);
        const bool wasFired = r.lever.chamber() == Chamber::Fired;
        const bool wasCocked = r.lever.cocked();
        const bool clicked = r.pull();
        const bool fired = !wasFired && r.lever.chamber() == Chamber::Fired;
        EXPECT_EQ(fired, c.fires);
        EXPECT_EQ(clicked, c.clicks);
        EXPECT_EQ(r.lever.cocked(), wasCocked && !c.fires && !c.clicks) << "the hammer falls only on a shot or a click";
        EXPECT_EQ(r.g.services.prefs.getInt("bullets", 0), stock - (c.fires ? 1 : 0)) << "a shot spends a round of the stock";
    }
}

// Carried with the hammer let down on a live round the rifle cannot fire; thumbed back it can. The
// thumb works the hammer only with the lever closed.
TEST(LeverAction, TheThumbLetsTheHammerDownAndCocksItAgainOnlyWithTheLeverClosed) {
    Rifle r;
    r.lever.ThumbHammer();
    r.g.frames(10);
    EXPECT_FALSE(r.lever.cocked());
    EXPECT_NEAR(r.hammerAngle(), 0, 0.5f);
    EXPECT_FALSE(r.pull()) << "no click: the hammer is down";
    EXPECT_EQ(r.lever.chamber(), Chamber::Live) << "nothing fired";
    r.lever.ThumbHammer();
    r.g.frames(10);
    EXPECT_TRUE(r.lever.cocked());
    EXPECT_NEAR(r.hammerAngle(), r.lever.hammerCocked, 0.5f);
    r.pull();
    EXPECT_EQ(r.lever.chamber(), Chamber::Fired);

    r.swing(r.lever.throwAngle * 0.2f, 4);
    const bool cocked = r.lever.cocked();
    r.lever.ThumbHammer();
    r.g.frames(10);
    EXPECT_EQ(r.lever.cocked(), cocked) << "the lever open, the thumb does nothing";
}

TEST(LeverAction, TheGateTakesOneRoundATapUntilTheTubeIsFull) {
    Rifle r;
    r.pull();
    r.swing(r.lever.throwAngle, 10);
    r.swing(0, 10);
    ASSERT_EQ(r.weapon.countt, r.weapon.Count - 1);
    r.lever.LoadThroughGate();
    r.g.frames(30);
    EXPECT_EQ(r.weapon.countt, r.weapon.Count);
    r.lever.LoadThroughGate();
    r.g.frames(30);
    EXPECT_EQ(r.weapon.countt, r.weapon.Count) << "a full tube takes no more";
}

} // namespace
