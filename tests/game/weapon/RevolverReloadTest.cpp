// The revolver's cylinder reload: the reload clip loads all five chambers at once, locks the
// weapon for its length, plays the cylinder's sounds and shows the chamber markers again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Drives a revolver scene through trigger pulls and cylinder reloads. RevolverDriver loads a
// five-round gun; pull works the trigger once and waits, runFor advances the clock, and the other
// helpers read markers, chambers, status text and clip trace. A reload starts with EjectBarrell,
// which sets the chamber flags at once, while the count, the markers and the unlocking follow as
// the clip runs. The chamber flags and posCount are static in Prebacaj, so they do not belong to
// one weapon object.
struct RevolverDriver : GunDriver {
    explicit RevolverDriver(int stock = 100, GunConfig config = revolver()) : GunDriver(stock) {
        load(config);
        frames(10);
    }
    static GunConfig revolver() {
        GunConfig c;
        c.family = Family::Revolver;
        c.Count = 5;
        return c;
    }
    void pull() {
        pressTrigger();
        frame();
        release();
        frames(30);
    }
    void runFor(float seconds) {
        // The small margin keeps rounding in the clock from costing an extra frame. The run ends
        // on the first frame at or past the time, so it can overshoot by part of a frame.
        const double until = engine().time().time + seconds - 1e-6;
        while (engine().time().time < until) frame();
    }
    std::vector<bool> markersShown() {
        std::vector<bool> out;
        // An enabled renderer counts as a shown marker. This is separate from the chamber flags,
        // and the two disagree during a reload.
        for (auto& m : weapon().revolver.revolverBullets) out.push_back(m->getComponent<engine::SpriteRenderer>()->enabled());
        return out;
    }
    static bool allChambersLoaded() {
        using P = game::Prebacaj;
        return P::fire1 && P::fire2 && P::fire3 && P::fire4 && P::fire5;
    }
    std::size_t reloadClips() {
        std::size_t n = 0;
        for (auto* e : events("clip", "parts")) n += std::get<std::string>(*e->find("clip")) == "Revolver reload";
        return n;
    }
    std::string status() { return object("Canvas/status/Text").getComponent<engine::Text>()->text(); }
};

TEST(RevolverReload, AfterFiveShotsTheClipLoadsEveryChamberAndLocksTheWeaponForItsLength) {
    RevolverDriver gun;
    game::Prebacaj& w = gun.weapon();
    for (int i = 0; i < 5; ++i) gun.pull();
    ASSERT_EQ(gun.shots(), 5u);
    EXPECT_EQ(w.countt, 0);
    EXPECT_EQ(game::Prebacaj::posCount, 5);

    w.EjectBarrell();
    EXPECT_TRUE(RevolverDriver::allChambersLoaded()) << "from the moment of the press";
    EXPECT_TRUE(w.isOptions);
    EXPECT_TRUE(w.revolver.disableReload);
    EXPECT_EQ(gun.reloadClips(), 1u);
    // 1.48 s stops just short of the clip's end and the further 0.04 s reaches 1.52 s, so the two
    // groups of checks bracket the unlock.
    gun.runFor(1.48f);
    EXPECT_TRUE(w.isOptions) << "locked for the clip's 1.5 s";
    EXPECT_EQ(w.countt, 0);
    gun.runFor(0.04f);
    EXPECT_FALSE(w.isOptions);
    EXPECT_FALSE(w.revolver.disableReload);
    EXPECT_EQ(w.countt, 5);
    EXPECT_EQ(gun.status(), "5");
    EXPECT_EQ(game::Prebacaj::posCount, 5) << "the cylinder position is kept";
    EXPECT_EQ(gun.stock(), 95) << "the reload spends nothing";

    // The next pull works chamber 1, after the last one worked.
    gun.pull();
    EXPECT_EQ(gun.shots(), 6u);
    EXPECT_EQ(game::Prebacaj::posCount, 1);
    EXPECT_FALSE(game::Prebacaj::fire1);
}

TEST(RevolverReload, TheMarkersAreShownAgainOnlyByTheClipsResetEvent) {
    const std::vector<bool> twoFired{false, false, true, true, true};
    struct Case {
        bool resetEvent;
        std::vector<bool> shownAfter;
    } cases[] = {{true, std::vector<bool>(5, true)}, {false, twoFired}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resetEvent ? "with ResetBulletHeads" : "without it");
        GunConfig config = RevolverDriver::revolver();
        config.reloadClipResetsMarkers = c.resetEvent;
        RevolverDriver gun(100, config);
        gun.pull();
        gun.pull();
        EXPECT_EQ(gun.markersShown(), twoFired);
        gun.weapon().EjectBarrell();
        // 95 % of 1.5 s is 1.425 s, so 1.3 s falls before the event, and the further 0.3 s makes
        // 1.6 s, past the clip's end.
        gun.runFor(1.3f); // the event comes at 95 % of the clip
        EXPECT_EQ(gun.markersShown(), twoFired) << "loaded, but not shown yet";
        gun.runFor(0.3f);
        EXPECT_TRUE(RevolverDriver::allChambersLoaded());
        EXPECT_EQ(gun.markersShown(), c.shownAfter);
    }
}

TEST(RevolverReload, TheClipsEventsPlayTheCylinderSoundsInItsOrder) {
    RevolverDriver gun;
    // The frame of the press is the lower bound for the first sound; after that, a sound must come
    // in a later frame than the one before it.
    const std::uint64_t pressed = gun.frameCount();
    gun.weapon().EjectBarrell();
    gun.runFor(1.6f);
    const char* inOrder[] = {"sounds/rev open chamber", "sounds/shell 1", "sounds/ammo in", "sounds/rev close chamber"};
    std::uint64_t previous = pressed;
    for (const char* path : inOrder) {
        SCOPED_TRACE(path);
        auto frames = gun.soundFrames(path);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_GT(frames[0], previous);
        previous = frames[0];
    }
}

TEST(RevolverReload, ASecondPressDuringTheClipIsIgnored) {
    RevolverDriver gun;
    game::Prebacaj& w = gun.weapon();
    gun.pull();
    w.EjectBarrell();
    gun.runFor(1.0f);
    w.EjectBarrell();
    EXPECT_EQ(gun.reloadClips(), 1u);
    gun.runFor(0.52f);
    EXPECT_FALSE(w.isOptions) << "the first press's clip ends the lock";
    EXPECT_EQ(w.countt, 5);
    // A value no reload writes: a second reload begun at 1.0 s would end at 2.5 s and put 5 here,
    // and the run below goes on to 2.52 s.
    w.countt = 3;
    gun.runFor(1.0f);
    EXPECT_EQ(w.countt, 3) << "no second reload finishes later";
    w.EjectBarrell();
    EXPECT_EQ(gun.reloadClips(), 2u) << "a press after the clip reloads again";
}

TEST(RevolverReload, AReloadWithAnEmptyStockStillLoadsEveryChamber) {
    // With nothing in stock, the full cylinder shows that loading does not draw on it, and the
    // stock does not go below zero.
    RevolverDriver gun(0);
    gun.pull();
    gun.weapon().EjectBarrell();
    gun.runFor(1.6f);
    EXPECT_EQ(gun.weapon().countt, 5);
    EXPECT_EQ(gun.stock(), 0);
}

TEST(RevolverReload, APullDuringTheClipDoesNothingSoTheClipRunsToItsEnd) {
    RevolverDriver gun;
    gun.pull();
    gun.weapon().EjectBarrell();
    gun.runFor(0.5f);
    // A third of the way through the clip. Because the cylinder does not turn, chamber 2 is still
    // the next one afterwards.
    gun.pull();
    EXPECT_EQ(gun.shots(), 1u) << "the cylinder is out";
    EXPECT_EQ(gun.clicks(), 0u);
    EXPECT_EQ(game::Prebacaj::posCount, 1) << "and does not turn";
    gun.runFor(1.0f);
    EXPECT_EQ(gun.markersShown(), std::vector<bool>(5, true)) << "the clip was not cut short";
    gun.pull();
    EXPECT_EQ(gun.shots(), 2u) << "after the clip the next chamber fires";
    EXPECT_EQ(game::Prebacaj::posCount, 2);
}

TEST(RevolverReload, AFiredOutRevolverClicksUntilReloadedAndThenFiresAgain) {
    RevolverDriver gun;
    // Five pulls fire and the sixth clicks, but the sixth still turns the cylinder to chamber 1,
    // so firing resumes at chamber 2 after the reload. The click costs no stock: 100 - 10 = 90.
    for (int i = 0; i < 6; ++i) gun.pull();
    EXPECT_EQ(gun.shots(), 5u);
    EXPECT_EQ(gun.clicks(), 1u);
    gun.weapon().EjectBarrell();
    gun.runFor(1.6f);
    for (int i = 0; i < 5; ++i) gun.pull();
    EXPECT_EQ(gun.shots(), 10u);
    EXPECT_EQ(gun.clicks(), 1u) << "chambers 2 to 5 and 1 all fire";
    EXPECT_EQ(gun.stock(), 90);
}

} // namespace
} // namespace weapon_test
