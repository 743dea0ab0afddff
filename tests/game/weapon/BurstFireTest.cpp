// The three-round burst: one pull gives three shots at the cyclic rate, a held trigger no more,
// a pull during the burst is spent on it, and the burst ends early when the rounds do.
#include <gtest/gtest.h>

#include <map>

#include "game/weapon/ModeOfFire.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

using Frames = std::vector<std::uint64_t>;

GunConfig burstRifle() {
    GunConfig config; // AK-47 family: 30 rounds, 0.12 s between shots (every eighth frame at 60 fps)
    config.SetModeOfFire = game::ModeOfFire::Burst;
    return config;
}

TEST(BurstFire, APullGivesThreeShotsAtTheCyclicRateAndAHeldTriggerNoMore) {
    struct Case {
        const char* name;
        std::map<std::uint64_t, bool> presses; // by frame: pulled (true) or let go
        Frames shots;
    } cases[] = {
        {"held: three shots, then nothing while it stays held", {{10, true}}, {10, 18, 26}},
        {"a tap shorter than the burst: the burst runs to its end", {{10, true}, {11, false}}, {10, 18, 26}},
        {"let go and pulled again: a second burst", {{10, true}, {40, false}, {41, true}}, {10, 18, 26, 41, 49, 57}},
        {"pulled again during the burst: spent on it", {{10, true}, {12, false}, {14, true}}, {10, 18, 26}},
        {"let go before the action is free: nothing, as on SEMI", {{2, true}, {5, false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun(100);
        gun.load(burstRifle());
        gun.playTrigger(c.presses, 90);
        EXPECT_EQ(gun.soundFrames("sounds/fire"), c.shots);
        EXPECT_TRUE(gun.soundFrames("sounds/no ammo").empty());
        const int fired = static_cast<int>(c.shots.size());
        EXPECT_EQ(gun.weapon().countt, 30 - fired);
        EXPECT_EQ(gun.stock(), 100 - fired);
        EXPECT_EQ(gun.text("Canvas/status/Text"), std::to_string(30 - fired));
        EXPECT_FALSE(gun.weapon().CanFire) << "the pull is spent";
        EXPECT_EQ(gun.events("particle", "shells").size(), c.shots.size()) << "a case thrown a shot";
    }
}

TEST(BurstFire, WithFewerThanThreeRoundsLeftTheBurstFiresWhatThereIsAndTheNextPullClicks) {
    for (int left : {1, 2, 3, 4}) {
        SCOPED_TRACE(left);
        GunDriver gun(100);
        gun.load(burstRifle());
        gun.weapon().countt = left;
        gun.playTrigger({{10, true}, {40, false}, {50, true}, {51, false}}, 90);
        const Frames shots = gun.soundFrames("sounds/fire");
        const int first = std::min(left, 3);
        const int second = std::min(left - first, 3);
        ASSERT_EQ(shots.size(), static_cast<std::size_t>(first + second));
        for (std::size_t k = 1; k < static_cast<std::size_t>(first); ++k) EXPECT_EQ(shots[k] - shots[k - 1], 8u);
        EXPECT_EQ(gun.weapon().countt, left - first - second);
        EXPECT_EQ(gun.stock(), 100 - first - second);
        // Only a pull on an empty gun clicks; a burst cut short by the last round does not.
        const Frames clicks = gun.soundFrames("sounds/no ammo");
        if (left <= 3) {
            EXPECT_EQ(clicks, Frames{50});
        } else {
            EXPECT_TRUE(clicks.empty());
        }
        EXPECT_FALSE(gun.weapon().readyToFire) << "the chamber is empty after the last round";
    }
}

TEST(BurstFire, TheSelectorMovedOffBurstStopsTheRestOfTheBurst) {
    GunDriver gun(100);
    gun.load(burstRifle());
    gun.playTrigger({{10, true}, {11, false}}, 12);
    gun.weapon().modeOfFire = game::ModeOfFire::Single;
    gun.frames(40);
    EXPECT_EQ(gun.soundFrames("sounds/fire"), Frames{10});
    EXPECT_EQ(gun.weapon().countt, 29);
}

} // namespace
} // namespace weapon_test
