// The shipped gun scenes reloaded as a player would on the runner: fired empty, the magazine
// tapped out and back in (or the cylinder or tube reloaded by the HUD's button), the action
// racked, and fired again; the rifles' zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;

Played play(const std::string& script) { return testing_support::playShipped(script, "reload.script"); }

// Lines must end with a newline, as the copies are joined with nothing between them.
std::string repeat(const std::string& lines, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += lines;
    return s;
}

// The handle pulled full back and let go at rest, as a finger would.
const char* const kRack = "press tag:slide\ndrag -2.5w 0 25\ndrag 2.5w 0 25\nrelease\nseconds 1\n";

TEST(GunScenesReload, EachMagazineGunFiredEmptyIsReloadedByTappingItsMagazineRackedAndFiresAgain) {
    // What a finger taps to let the magazine out: the magazine where it shows below the grip,
    // or its release where the seated magazine is all inside the grip.
    const char* const magazine = "tag:magazin";
    const char* const release = "\"path:parts/pivot/mag button\"";
    struct Case {
        const char* gun;
        int count;
        float magazineHalfHeight;
        const char* out;
        // Its well is in the grip: dropped clear of it, only its top stays in view, and the tap
        // that pushes it back goes to its release button.
        bool inGrip;
    } cases[] = {{"AK-47", 30, 1.2f, magazine, false},
                 {"Pistol", 7, 1.3f, magazine, true},
                 {"AR-15", 30, 1.1f, magazine, false},
                 {"Striker Pistol", 17, 1.56f, release, true},
                 {"SMG", 32, 1.85f, magazine, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        const std::string count = std::to_string(c.count);
        Played p = play(std::string("pref int bullets 100\nload \"") + c.gun + "\"\nseconds 0.5\n" +
                        repeat("tap tag:tr\nseconds 0.3\n", c.count) +
                        "expect tag:tr Prebacaj.countt == 0\n"
                        "print tag:MainCamera Transform.position\nprint tag:MainCamera Camera.orthographicSize\n"
                        "print tag:magazin Transform.position\n"
                        "tap " +
                        c.out +
                        "\nseconds 1\n"
                        "expect tag:magazin Reload.isOpen == true\n"
                        "print tag:magazin Transform.position\n" +
                        (c.inGrip ? "tap \"path:parts/pivot/mag button\"\n" : "tap tag:magazin\n") +
                        "seconds 1\n"
                        "expect tag:magazin Reload.isOpen == false\n"
                        "expect tag:tr Prebacaj.countt == " +
                        count +
                        "\n"
                        "tap tag:tr\nseconds 0.5\n" +
                        kRack +
                        "expect tag:tr Prebacaj.readyToFire == true\n"
                        "tap tag:tr\nseconds 0.5\n");
        ASSERT_EQ(p.code, 0) << p.err << p.out;
        EXPECT_EQ(p.sounds("sounds/fire"), static_cast<std::size_t>(c.count) + 1) << "one more after the rack";
        EXPECT_EQ(p.sounds("sounds/mag out"), 1u);
        EXPECT_EQ(p.sounds("sounds/mag in"), 1u);
        // Dropped from under a receiver, the magazine lies whole inside the bottom of the view; from
        // any well it comes well away from its seat.
        float camX = 0, camY = 0, camZ = 0, size = 0, inX = 0, inY = 0, inZ = 0, outX = 0, outY = 0, outZ = 0;
        ASSERT_EQ(std::sscanf(p.out.c_str(), "%f %f %f %f %f %f %f %f %f %f", &camX, &camY, &camZ, &size, &inX, &inY, &inZ, &outX,
                              &outY, &outZ),
                  10)
            << p.out;
        if (!c.inGrip) {
            EXPECT_GE(outY - c.magazineHalfHeight, camY - size);
        }
        EXPECT_GE(std::hypot(outX - inX, outY - inY), 1.5f) << "it has clearly come out";
    }
}

// The trigger is tapped once more than the gun has rounds, so the last tap meets an empty gun. The
// Revolver gets 6 taps for 5 shots and a click, then one shot after the reload, which makes 6 in
// all.
TEST(GunScenesReload, TheRevolverAndTheRecoilShotgunFiredEmptyAreReloadedByTheHudButtonAndFireAgain) {
    struct Case {
        const char* gun;
        int count;
        // The wait that lets the reload finish before the count is checked; it differs by gun.
        const char* afterReload;
    } cases[] = {{"Revolver", 5, "seconds 2.2\n"}, {"Shotgun", 6, "seconds 2.5\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        // The Revolver fires straight after its reload, while the Shotgun has to be racked first.
        const bool revolver = std::string(c.gun) == "Revolver";
        Played p = play(std::string("pref int bullets 100\nload \"") + c.gun + "\"\nseconds 0.5\n" +
                        repeat("tap tag:tr\nseconds 0.5\n", c.count + 1) + "click path:Canvas/status/Reload\n" + c.afterReload +
                        "expect tag:tr Prebacaj.countt == " + std::to_string(c.count) + "\n" + (revolver ? "" : kRack) +
                        "tap tag:tr\nseconds 0.5\n");
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(p.sounds("sounds/fire"), static_cast<std::size_t>(c.count) + 1);
        EXPECT_GE(p.sounds("sounds/no ammo"), 1u) << "clicked when empty";
    }
}

TEST(GunScenesReload, TheRifleZoomButtonZoomsTheCameraAndAnotherPressReturnsIt) {
    struct Case {
        const char* gun;
        const char* screen;
        const char* normalSize;
        const char* normalAt;
    } cases[] = {{"AK-47", "1280 720", "5", "1.6 -0.44 -10"},
                 {"AR-15", "1280 720", "5", "1.02 0.19 -10"},
                 // A 4:3 screen keeps the 16:9 view's width through the camera's fit aspect, not a
                 // larger size: the zoom comes back to the same size as on 16:9.
                 {"AK-47", "1024 768", "5", "1.6 -0.44 -10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " on " + c.screen);
        Played p = play(std::string("screen ") + c.screen + "\nload \"" + c.gun +
                        "\"\nframes 1\n"
                        "expect tag:MainCamera Camera.orthographicSize == " +
                        c.normalSize +
                        "\n"
                        "click \"path:Canvas/status/zoom lupa/zoom\"\nseconds 0.3\n"
                        "expect tag:MainCamera Camera.orthographicSize == 2.5\n"
                        "click \"path:Canvas/status/zoom lupa/zoom\"\nseconds 0.3\n"
                        "expect tag:MainCamera Camera.orthographicSize == " +
                        c.normalSize +
                        "\n"
                        "expect tag:MainCamera Transform.position == \"" +
                        c.normalAt + "\"\n");
        EXPECT_EQ(p.code, 0) << p.err;
    }
}

// Uses tap where the tests above use click on these buttons. The last tap, at 640 400, is away
// from the zoom button and must leave the size at 2.5.
TEST(GunScenesReload, TheReloadAndZoomButtonsTakeAFingersTapOnTheirPictures) {
    Played p = play(
        "pref int bullets 100\nload AK-47\nseconds 0.5\n"
        "tap path:Canvas/status/Reload\nseconds 0.2\n"
        "expect tag:magazin Reload.isOpen == true\n"
        "tap \"path:Canvas/status/zoom lupa/zoom\"\nseconds 0.3\n"
        "expect tag:MainCamera Camera.orthographicSize == 2.5\n"
        "tap 640 400\nseconds 0.3\n"
        "expect tag:MainCamera Camera.orthographicSize == 2.5\n");
    EXPECT_EQ(p.code, 0) << p.err;
}

} // namespace
