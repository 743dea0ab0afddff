// The bolt-action rifle's bolt on the shipped scene, frame by frame: where the handle, the bolt, the
// cocking piece and the round in the action stand at each frame of each stroke, the case thrown at
// the stroke's end and no sooner, and what the trigger does at each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "game/weapon/BoltAction.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/RenderedGun.h"

namespace {

using game::BoltAction;
using testing_support::RenderedGun;

constexpr int kSteps = 12; // frames a stroke is dragged over

struct Rifle {
    RenderedGun g{"Bolt Rifle"};
    engine::GameObject& boltObject = *g.engine.activeScene().findByPath("parts/pivot/bolt");
    BoltAction& bolt = *boltObject.getComponent<BoltAction>();
    game::Prebacaj& weapon = *g.engine.findWithTag("tr")->getComponent<game::Prebacaj>();
    engine::ParticleSystem& cases = *g.engine.findWithTag("eject shell")->getComponent<engine::ParticleSystem>();
    engine::ParticleSystem& rounds = *g.engine.findWithTag("eject bullet")->getComponent<engine::ParticleSystem>();
    engine::GameObject& cartridge = *g.engine.activeScene().findByPath("parts/pivot/cartridge");
    engine::GameObject& cocking = *g.engine.activeScene().findByPath("parts/pivot/bolt/cocking piece");
    engine::GameObject& handle = *g.engine.activeScene().findByPath("parts/pivot/bolt/slide");
    const float boltRestX = boltObject.transform().localPosition().x;
    const float cockingRestX = cocking.transform().localPosition().x;

    // A finger's stroke over kSteps frames, `each` called after every frame.
    template <class Check>
    void drag(float dx, float dy, Check each) {
        for (int i = 0; i < kSteps; ++i) {
            bolt.work(dx / kSteps, dy / kSteps);
            g.frames(1);
            each(i);
        }
        bolt.letGo();
        g.frames(1);
    }
    void drag(float dx, float dy) {
        drag(dx, dy, [](int) {});
    }
    void cycle() {
        drag(0, 1);
        drag(-2, 0);
        drag(2, 0);
        drag(0, -1);
    }
    float handleAngle() const { return -handle.transform().localRotation().eulerAngles().z; }
    void pull() {
        weapon.FireClick();
        g.frames(30);
    }
};

float wrapped(float degrees) { return degrees > 180 ? degrees - 360 : degrees < -180 ? degrees + 360 : degrees; }

TEST(BoltAction, EachStrokeMovesItsPartsFrameByFrameAndOnlyFromTheStepBefore) {
    Rifle r;
    const float stroke = r.bolt.stroke;
    ASSERT_TRUE(r.bolt.locked());
    // Each stroke in order, with where it must leave the bolt; the strokes out of order (a draw on
    // a locked bolt, a turn with the bolt back) leave it where it was.
    struct Stroke {
        const char* what;
        float dx, dy;
        float angle, travel;
    } strokes[] = {
        {"drawn while locked", -2, 0, 0, 0},
        {"lifted", 0, 1, 90, 0},
        {"lifted further", 0, 1, 90, 0},
        {"drawn back", -2, 0, 90, stroke},
        {"turned down while back", 0, -1, 90, stroke},
        {"pushed forward", 2, 0, 90, 0},
        {"turned down", 0, -1, 0, 0},
        {"pushed on a locked bolt", 2, 0, 0, 0},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.what);
        const float angle0 = r.bolt.angle(), travel0 = r.bolt.travel();
        r.drag(s.dx, s.dy, [&](int i) {
            // Every frame the drawn parts stand where the bolt's state says.
            EXPECT_NEAR(r.boltObject.transform().localPosition().x, r.boltRestX - r.bolt.travel(), 1e-4f) << "frame " << i;
            EXPECT_NEAR(wrapped(r.handleAngle()), r.bolt.angle(), 1e-2f) << "frame " << i;
            // A turning stroke moves the handle a share of its turn each frame, a drawing one the bolt.
            if (s.dy != 0 && s.angle != angle0) {
                const float expected = std::clamp(
                    angle0 + (s.dy > 0 ? 1 : -1) * (i + 1) * (r.bolt.lift / r.bolt.liftHeight) * std::fabs(s.dy) / kSteps, 0.0f,
                    r.bolt.lift);
                EXPECT_NEAR(r.bolt.angle(), expected, 1e-3f) << "frame " << i;
            }
            if (s.dx != 0 && s.travel != travel0) {
                const float expected = std::clamp(travel0 - (i + 1) * s.dx / kSteps, 0.0f, stroke);
                EXPECT_NEAR(r.bolt.travel(), expected, 1e-4f) << "frame " << i;
            }
        });
        EXPECT_NEAR(r.bolt.angle(), s.angle, 1e-3f);
        EXPECT_NEAR(r.bolt.travel(), s.travel, 1e-4f);
    }
}

TEST(BoltAction, AHandleLetGoPartWayGoesToTheNearerEnd) {
    struct Case {
        float lift; // as a share of the finger's full lift
        float angle;
    } cases[] = {{0.3f, 0}, {0.45f, 0}, {0.55f, 90}, {0.9f, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lift);
        Rifle r;
        r.drag(0, c.lift * r.bolt.liftHeight);
        EXPECT_NEAR(r.bolt.angle(), c.angle, 1e-3f);
    }
}

TEST(BoltAction, TheStrikerFallsOnTheShotAndTheLiftCocksItAgain) {
    Rifle r;
    EXPECT_TRUE(r.bolt.cocked());
    EXPECT_NEAR(r.cocking.transform().localPosition().x, r.cockingRestX, 1e-4f);
    r.pull();
    EXPECT_FALSE(r.bolt.cocked());
    EXPECT_EQ(r.bolt.chamber(), BoltAction::Chamber::Fired);
    EXPECT_NEAR(r.cocking.transform().localPosition().x, r.cockingRestX + r.bolt.cockTravel, 1e-4f) << "forward: fired";
    // The lift cams it back in step with the handle's turn, cocked once fully up.
    float last = r.cocking.transform().localPosition().x;
    r.drag(0, r.bolt.liftHeight * 1.05f, [&](int i) {
        const float x = r.cocking.transform().localPosition().x;
        EXPECT_LE(x, last + 1e-5f) << "frame " << i;
        EXPECT_NEAR(x, r.cockingRestX + r.bolt.cockTravel * (1 - r.bolt.angle() / r.bolt.lift), 1e-4f) << "frame " << i;
        EXPECT_EQ(r.bolt.cocked(), i == kSteps - 1) << "frame " << i;
        last = x;
    });
    EXPECT_NEAR(r.cocking.transform().localPosition().x, r.cockingRestX, 1e-4f);
}

TEST(BoltAction, TheCaseFliesAtTheStrokesEndAndTheNextRoundRidesInOnlyGoingForward) {
    struct Case {
        const char* what;
        bool fireFirst; // else a live round is drawn out
        int countAfterDraw; // the rifle starts with 5
    } cases[] = {{"a fired case", true, 4}, {"a live round", false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rifle r;
        if (c.fireFirst) r.pull();
        r.drag(0, 1);
        engine::ParticleSystem& thrown = c.fireFirst ? r.cases : r.rounds;
        engine::ParticleSystem& other = c.fireFirst ? r.rounds : r.cases;
        r.g.frames(60); // the last shot's particles have ended
        ASSERT_FALSE(thrown.isPlaying());
        const float stroke = r.bolt.stroke;
        r.drag(-stroke * 1.05f, 0, [&](int i) {
            const bool end = i == kSteps - 1;
            EXPECT_EQ(thrown.isPlaying(), end) << "frame " << i;
            EXPECT_FALSE(other.isPlaying()) << "frame " << i;
            // Riding out on the extractor: in sight only once clear of the receiver's ring; at the
            // end it is gone and the follower shows the next round.
            if (!end) {
                EXPECT_NE(r.bolt.chamber(), BoltAction::Chamber::Empty) << "frame " << i;
            }
        });
        EXPECT_EQ(r.bolt.chamber(), BoltAction::Chamber::Empty);
        EXPECT_EQ(r.weapon.countt, c.countAfterDraw);
        EXPECT_EQ(r.bolt.magazine(), 4);
        EXPECT_TRUE(r.cartridge.activeSelf()) << "the top round on the follower";
        const float followerY = r.cartridge.transform().localPosition().y;

        // Forward: the round is stripped once the face reaches it, rises to the bore as it goes,
        // and is chambered when the bolt is home.
        float lastY = followerY;
        r.drag(stroke * 1.05f, 0, [&](int i) {
            const bool picked = r.bolt.travel() < r.bolt.exposeAt;
            EXPECT_EQ(r.bolt.magazine(), picked ? 3 : 4) << "frame " << i;
            const float y = r.cartridge.transform().localPosition().y;
            EXPECT_GE(y, lastY - 1e-5f) << "frame " << i;
            lastY = y;
            if (i < kSteps - 1) {
                EXPECT_EQ(r.bolt.chamber(), BoltAction::Chamber::Empty) << "frame " << i;
            }
        });
        EXPECT_EQ(r.bolt.chamber(), BoltAction::Chamber::Live);
        EXPECT_FALSE(r.cartridge.activeSelf()) << "chambered, out of sight";
        EXPECT_EQ(r.weapon.countt, 4);
        EXPECT_FALSE(r.weapon.readyToFire) << "not turned down";
        r.drag(0, -1);
        EXPECT_TRUE(r.weapon.readyToFire);
    }
}

TEST(BoltAction, TheTriggerFiresOnlyWithTheBoltTurnedDownOnALiveRoundAndCocked) {
    // What a pull does at each step of working the bolt, from a fresh rifle (5 rounds, one
    // chambered): the strokes made first, then whether the pull fires.
    struct Case {
        const char* what;
        std::vector<int> strokes; // 0 lift, 1 draw, 2 push, 3 turn down, 4 a shot, 5 a pull on a dud
        bool fires;
    } cases[] = {
        {"locked on a live round", {}, true},
        {"handle up", {0}, false},
        {"drawn back", {0, 1}, false},
        {"pushed home, handle up", {0, 1, 2}, false},
        {"worked through", {0, 1, 2, 3}, true},
        {"after a shot", {4}, false},
        {"after a shot, lifted and turned down again", {4, 0, 3}, false},
        {"after a shot, worked through", {4, 0, 1, 2, 3}, true},
        {"on a dud", {5}, false},
        {"on a dud, lifted and turned down again", {5, 0, 3}, false},
        {"on a dud, worked through", {5, 0, 1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rifle r;
        for (int s : c.strokes) {
            switch (s) {
            case 0: r.drag(0, 1); break;
            case 1: r.drag(-2, 0); break;
            case 2: r.drag(2, 0); break;
            case 3: r.drag(0, -1); break;
            case 4: r.pull(); break;
            default:
                r.weapon.ForceMalfunction("dud");
                r.pull();
                break;
            }
        }
        const int before = r.weapon.countt;
        const int stock = r.weapon.GetBullets();
        r.pull();
        EXPECT_EQ(r.weapon.countt, c.fires ? before - 1 : before);
        EXPECT_EQ(r.weapon.GetBullets(), c.fires ? stock - 1 : stock);
        if (c.fires) {
            EXPECT_EQ(r.bolt.chamber(), BoltAction::Chamber::Fired);
        }
        EXPECT_FALSE(r.bolt.cocked() && r.bolt.locked()) << "a pull never leaves a locked striker cocked";
    }
}

TEST(BoltAction, TheMagazineTakesNoMoreRoundsThanTheStockHolds) {
    struct Case {
        int stock; // before the five shots
        int loaded;
    } cases[] = {{7, 2}, {10, 5}, {100, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        Rifle r;
        r.weapon.SetBullets(c.stock);
        for (int i = 0; i < 5; ++i) {
            r.pull();
            r.cycle();
        }
        ASSERT_EQ(r.weapon.GetBullets(), c.stock - 5);
        r.drag(0, 1);
        r.drag(-2, 0);
        r.bolt.LoadRounds();
        r.g.frames(180);
        EXPECT_EQ(r.weapon.countt, c.loaded);
        EXPECT_FALSE(r.bolt.loading());
    }
}

TEST(BoltAction, TheMagazineLoadsThroughTheOpenActionOnly) {
    Rifle r;
    // Fired empty and worked each time: the last stroke feeds nothing.
    for (int i = 0; i < 5; ++i) {
        r.pull();
        r.cycle();
    }
    ASSERT_EQ(r.weapon.countt, 0);
    EXPECT_EQ(r.bolt.chamber(), BoltAction::Chamber::Empty);
    r.bolt.LoadRounds();
    r.g.frames(120);
    EXPECT_EQ(r.weapon.countt, 0) << "the bolt closed";
    r.drag(0, 1);
    r.bolt.LoadRounds();
    r.g.frames(120);
    EXPECT_EQ(r.weapon.countt, 0) << "the handle up but the bolt forward";
    r.drag(-2, 0);
    r.bolt.LoadRounds();
    // One round each loadEvery seconds, to a full magazine and no further.
    std::vector<int> counts;
    for (int f = 0; f < 180; ++f) {
        r.g.frames(1);
        if (counts.empty() || counts.back() != r.weapon.countt) counts.push_back(r.weapon.countt);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(r.bolt.loading());
    // Pushed forward mid-load, the loading stops at the round going in.
    r.drag(2, 0);
    r.drag(0, -1);
    r.pull();
    r.cycle();
    r.drag(0, 1);
    r.drag(-2, 0);
    ASSERT_EQ(r.bolt.magazine(), 3);
    r.bolt.LoadRounds();
    r.g.frames(2);
    r.drag(2, 0);
    r.g.frames(120);
    EXPECT_EQ(r.bolt.magazine(), 3) << "one went in, then the bolt took it up into the chamber";
    EXPECT_EQ(r.bolt.chamber(), BoltAction::Chamber::Live);
}

} // namespace
