// The shipped gun scenes, played as a person would on the runner: each fires, and each clicks
// once it is empty.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;

Played play(const std::string& script) { return testing_support::playShipped(script, "gun.script"); }

TEST(GunScenes, EachMagazineOrTubeGunFiresFromTheTriggerAndClicksWhenEmpty) {
    for (const char* gun : {"AK-47", "Pistol", "AR-15", "Shotgun", "Pump Shotgun", "Striker Pistol", "SMG"}) {
        Played p = play(std::string("pref int bullets 100\nload \"") + gun +
                        "\"\nseconds 0.5\npress tag:tr\nseconds 0.5\nrelease\nframes 1\n"
                        "set tag:tr Prebacaj.countt 0\nseconds 0.5\ntap tag:tr\n");
        ASSERT_EQ(p.code, 0) << gun << ": " << p.err;
        EXPECT_GE(p.count("sound", "path", "sounds/fire"), 1u) << gun;
        EXPECT_EQ(p.count("clip", "clip", std::string(gun) + " fire"), p.count("sound", "path", "sounds/fire")) << gun;
        EXPECT_GE(p.count("particle", "path", "parts/pivot/flash"), 1u) << gun;
        EXPECT_EQ(p.count("sound", "path", "sounds/no ammo"), 1u) << gun;
    }
}

TEST(GunScenes, TheRevolverFiresFiveChambersThenClicks) {
    std::string script = "pref int bullets 100\nload Revolver\n";
    for (int pull = 0; pull < 6; ++pull) script += "seconds 0.5\ntap tag:tr\n";
    script += "seconds 0.5\n";
    Played p = play(script);
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.count("sound", "path", "sounds/fire"), 5u);
    EXPECT_EQ(p.count("sound", "path", "sounds/no ammo"), 1u);
    EXPECT_EQ(p.count("animator", "state", "Revolver lrcbure1"), 1u + 6u); // the default state, then each pull
}

// Each family's moving parts worked by hand in its shipped scene, with `expect` lines at the
// points that matter, and the shots it must fire on the way.
TEST(GunScenes, EachFamilysActionCanBeWorkedByHandAndTheGunFiresAgain) {
    struct Case {
        const char* gun;
        const char* script;
        std::size_t shots;
    } cases[] = {
        {"Pump Shotgun",
         "tap tag:tr\nseconds 0.5\ntap tag:tr\nseconds 0.5\n" // the second press only clicks
         "press tag:slide\ndrag -2.5w 0 25\ndrag 2.5w 0 25\nrelease\nseconds 0.5\n"
         "expect tag:tr Prebacaj.readyToFire == true\ntap tag:tr\nseconds 0.5\n"
         "press tag:slide\ndrag -2.5w 0 25\ndrag 2.5w 0 25\nrelease\nseconds 0.5\ntap tag:tr\nseconds 0.5\n"
         "expect text Canvas/status/Text == 4\n",
         3},
        {"Pistol",
         "set tag:tr Prebacaj.countt 1\ntap tag:tr\nseconds 0.5\n"
         "expect tag:slide Transform.localPosition == \"0.06 1.2 0\"\nexpect tag:tr Prebacaj.pistol.uZadnjiPolozaj == true\n"
         "tap tag:magazin\nseconds 1\ntap tag:magazin\nseconds 1\n"
         "expect tag:slide Transform.localPosition == \"0.06 1.2 0\"\n"
         "tap tag:slide\nseconds 0.5\nexpect tag:slide Transform.localPosition == \"0.9 1.2 0\"\n"
         "tap tag:tr\nseconds 0.5\nexpect text Canvas/status/Text == 6\n",
         2},
        {"AK-47",
         "expect text \"Canvas/status/rate status\" == AUTO\n"
         "tap \"tag:rate of fire\"\nseconds 0.5\nexpect text \"Canvas/status/rate status\" == SEMI\n"
         "tap \"tag:rate of fire\"\nseconds 0.5\nexpect text \"Canvas/status/rate status\" == LOCK\n"
         "tap tag:tr\nseconds 0.5\n" // safe: a click
         "press tag:slide\ndrag -3w 0 30\nrelease\nseconds 1\nexpect text Canvas/status/Text == 30\n"
         "tap \"tag:rate of fire\"\nseconds 0.5\nexpect tag:tr Prebacaj.modeOfFire == 3\n"
         "press tag:slide\ndrag -3w 0 30\ndrag 3w 0 30\nrelease\nseconds 1\nexpect text Canvas/status/Text == 29\n"
         "tap tag:tr\nseconds 0.5\n",
         1},
        {"Revolver",
         "tap tag:slide\nseconds 0.5\nexpect tag:slide Repertir.lockedTouch == true\n"
         "tap tag:tr\nseconds 0.5\nexpect tag:slide Repertir.lockedTouch == false\n"
         "tap tag:slide\nseconds 0.1\ntap tag:slide\nseconds 0.5\nexpect tag:slide Repertir.lockedTouch == true\n"
         "tap tag:slide\nseconds 0.5\nexpect tag:slide Repertir.lockedTouch == false\n",
         1},
        {"Shotgun",
         // The rack button, pressed where it is drawn.
         "tap tag:tr\nseconds 0.5\npress path:Canvas/status/rack\nframes 1\nrelease\nseconds 0.5\nexpect text Canvas/status/Text "
         "== 4\n"
         "press path:Canvas/status/rack\nframes 1\nrelease\nseconds 0.5\nexpect tag:tr Prebacaj.readyToFire == true\ntap "
         "tag:tr\nseconds 0.5\n",
         2},
        {"Pump Shotgun",
         // The pump toggle works the stroke a hand would: open spends the round, close chambers.
         "tap tag:tr\nseconds 0.5\ntap tag:tr\nseconds 0.5\n" // the second press only clicks
         "press path:Canvas/status/rack\nframes 1\nrelease\nseconds 0.5\nexpect tag:tr Prebacaj.countt == 5\n"
         "expect tag:tr Prebacaj.readyToFire == false\n"
         "press path:Canvas/status/rack\nframes 1\nrelease\nseconds 0.5\nexpect tag:tr Prebacaj.readyToFire == true\n"
         "tap tag:tr\nseconds 0.5\n",
         2},
        {"AR-15",
         // Two positions: single shot and safe, and back.
         "expect text \"Canvas/status/rate status\" == SEMI\n"
         "tap \"tag:rate of fire\"\nseconds 0.5\nexpect text \"Canvas/status/rate status\" == LOCK\n"
         "expect tag:tr Prebacaj.modeOfFire == 1\ntap tag:tr\nseconds 0.5\n" // safe: a click
         "tap \"tag:rate of fire\"\nseconds 0.5\nexpect text \"Canvas/status/rate status\" == SEMI\n"
         "press tag:tr\nframes 40\nrelease\nseconds 0.5\n", // held: one shot
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        Played p = play(std::string("pref int bullets 100\nload \"") + c.gun + "\"\nseconds 0.5\n" + c.script);
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(p.count("sound", "path", "sounds/fire"), c.shots);
    }
}

// The magazine release and the selector sit close to the trigger: a tap on either works that part
// only, and the trigger's collider takes none of it.
TEST(GunScenes, ATapOnTheMagazineReleaseOrTheSelectorNeitherFiresNorClicks) {
    struct Case {
        const char* gun;
        bool selector;
    } cases[] = {{"AK-47", true}, {"Pistol", false}, {"AR-15", true}, {"Striker Pistol", false}, {"SMG", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        Played p = play(std::string("pref int bullets 100\nload \"") + c.gun +
                        "\"\nseconds 0.5\ntap \"path:parts/pivot/mag button\"\nseconds 0.5\n" +
                        (c.selector ? "tap \"tag:rate of fire\"\nseconds 0.5\n" : ""));
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(p.sounds("sounds/fire"), 0u);
        EXPECT_EQ(p.sounds("sounds/no ammo"), 0u);
        if (c.selector) {
            EXPECT_EQ(p.count("text", "path", "Canvas/status/rate status"), 2u) << "the selector switched";
        }
    }
}

} // namespace
