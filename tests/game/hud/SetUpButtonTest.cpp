// The HUD of the shipped gun scenes, worked as a player would through the runner's `click`,
// `pointerdown` and `pointerup`: each control reaches what its gun does with it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ShippedGame.h"
#include "tests/support/ShippedGuns.h"

namespace {

using testing_support::Played;

Played play(const std::string& script) { return testing_support::playShipped(script, "hud.script"); }

std::string loaded(const std::string& gun, const std::string& script) {
    return "pref int bullets 100\nload \"" + gun + "\"\nseconds 0.5\n" + script;
}

struct ReloadCase {
    const char* gun;
    const char* emptyBy; // brings the rounds down before the button is pressed
    const char* clip; // what the reload plays
    const char* clipPath;
    int full;
};

TEST(SetUpButton, TheReloadButtonRunsTheMagazineCycleTheCylinderReloadOrTheTubeLoadingOfItsGun) {
    const ReloadCase cases[] = {
        {"AK-47", "set tag:tr Prebacaj.countt 3\n", "AK-47 magOut", "magazine", 30},
        {"Pistol", "set tag:tr Prebacaj.countt 1\n", "Pistol magOut", "magazine", 7},
        {"AR-15", "set tag:tr Prebacaj.countt 0\n", "AR-15 magOut", "magazine", 30},
        {"Revolver", "tap tag:tr\nseconds 0.5\ntap tag:tr\nseconds 0.5\n", "Revolver reload", "parts", 5},
        {"Shotgun", "set tag:tr Prebacaj.countt 2\n", "Shotgun ammo", "bullet reload", 6},
        {"Pump Shotgun", "set tag:tr Prebacaj.countt 2\n", "Pump Shotgun ammo", "bullet reload", 6},
        {"Striker Pistol", "set tag:tr Prebacaj.countt 4\n", "Striker Pistol magOut", "magazine", 17},
        {"SMG", "set tag:tr Prebacaj.countt 0\n", "SMG magOut", "magazine", 32},
    };
    for (const ReloadCase& c : cases) {
        SCOPED_TRACE(c.gun);
        Played p = play(loaded(c.gun, std::string(c.emptyBy) + "click Canvas/status/Reload\nseconds 3.5\n" +
                                          "expect tag:tr Prebacaj.countt == " + std::to_string(c.full) + "\n"));
        ASSERT_EQ(p.code, 0) << p.out << p.err;
        EXPECT_GE(p.count("clip", "clip", c.clip), 1u);
        for (auto* e : p.trace.all("clip")) {
            if (std::get<std::string>(*e->find("clip")) == c.clip) {
                EXPECT_EQ(std::get<std::string>(*e->find("path")), c.clipPath);
            }
        }
    }
    // One press of the button is one cycle: the magazine goes out and in once.
    Played p = play(loaded("AK-47", "click Canvas/status/Reload\nseconds 3.5\n"));
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.count("clip", "clip", "AK-47 magOut"), 1u);
    EXPECT_EQ(p.count("clip", "clip", "AK-47 magIn"), 1u);
    // The tube fills shell by shell: one shell's sound for each round missing.
    p = play(loaded("Shotgun", "set tag:tr Prebacaj.countt 2\nclick Canvas/status/Reload\nseconds 3.5\n"));
    EXPECT_EQ(p.sounds("sounds/ammo in"), 4u);
}

TEST(SetUpButton, TheFireButtonHoldsTheTriggerFromItsPressToItsReleaseEvenAfterTheFingerSlidesOff) {
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        Played p = play(loaded(gun,
                               "press path:Canvas/status/FIRE\nframes 2\n"
                               "moveby -700 300\nframes 2\n" // off the button, over the gun
                               "release\nframes 1\nexpect tag:tr Prebacaj.CanFire == false\n"
                               "seconds 0.5\nprint tag:tr Prebacaj.countt\nseconds 1\nprint tag:tr Prebacaj.countt\n"));
        ASSERT_EQ(p.code, 0) << p.out << p.err;
        EXPECT_GE(p.sounds("sounds/fire"), 1u);
        // Nothing fires once the finger is up: the count stands still.
        const auto cut = p.out.find('\n');
        EXPECT_EQ(p.out.substr(0, cut), p.out.substr(cut + 1, p.out.size() - cut - 2));
    }
    // Held on the button in automatic fire, it keeps firing while the finger slides away.
    Played p = play(loaded("AK-47",
                           "press path:Canvas/status/FIRE\nframes 1\nmoveby -700 300\nseconds 1\n"
                           "expect tag:tr Prebacaj.CanFire == true\nrelease\nframes 1\n"));
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_GE(p.sounds("sounds/fire"), 7u);
    // The runner's own pointer commands reach the same listeners.
    p = play(loaded("AK-47",
                    "pointerdown Canvas/status/FIRE\nexpect tag:tr Prebacaj.CanFire == true\nframes 1\n"
                    "pointerup Canvas/status/FIRE\nexpect tag:tr Prebacaj.CanFire == false\nseconds 0.5\n"));
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.sounds("sounds/fire"), 1u);
}

TEST(SetUpButton, TheBackButtonReturnsEveryGunToTheMainMenu) {
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        Played p = play(loaded(gun, "click Canvas/back\nexpect scene == \"" + std::string(gun) +
                                        "\"\nframes 1\nexpect index == 0\nexpect scene == Menu\n"));
        EXPECT_EQ(p.code, 0) << p.out << p.err;
    }
}

TEST(SetUpButton, TheStockTextFollowsShotsAndRewardsWithinAFrame) {
    Played p = play(
        "pref int bullets 250\nload AK-47\nseconds 0.5\nexpect text \"Canvas/status/Bullet Txt\" == \"Bullets:\\n 250\"\n"
        "tap tag:tr\nseconds 0.3\ntap tag:tr\nseconds 0.5\n"
        "pref int bullets 400\nframes 1\nexpect text \"Canvas/status/Bullet Txt\" == \"Bullets:\\n 400\"\n");
    ASSERT_EQ(p.code, 0) << p.out << p.err;
    // Every value the stock took, as the text showed it: the word and a colon, a line break, a
    // space and the number, no later than the frame after the change.
    std::vector<std::pair<std::uint64_t, std::string>> shown;
    for (auto* e : p.trace.all("text"))
        if (std::get<std::string>(*e->find("path")) == "Canvas/status/Bullet Txt")
            shown.push_back({e->frame, std::get<std::string>(*e->find("text"))});
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().second, "Bullets:\n 250");
    // The shots write the stock through the game (traced); the script's reward is checked by its
    // `expect` one frame after it.
    std::size_t changes = 0;
    for (auto* e : p.trace.all("pref")) {
        if (std::get<std::string>(*e->find("key")) != "bullets") continue;
        const auto value = std::to_string(std::get<std::int64_t>(*e->find("value")));
        ++changes;
        bool seen = false;
        for (auto& [frame, text] : shown)
            if (text == "Bullets:\n " + value && frame >= e->frame && frame <= e->frame + 1) seen = true;
        EXPECT_TRUE(seen) << "stock " << value << " written in frame " << e->frame;
    }
    EXPECT_EQ(changes, 2u); // the two shots
    EXPECT_EQ(shown[shown.size() - 2].second, "Bullets:\n 248");
    EXPECT_EQ(shown.back().second, "Bullets:\n 400");
}

TEST(SetUpButton, TheRateButtonSwitchesASelectorAndOnARevolverStaysInViewButInert) {
    Played p = play(loaded("AK-47",
                           "expect text \"Canvas/status/rate status\" == AUTO\n"
                           "click \"Canvas/status/rate button\"\nseconds 0.5\n"
                           "expect text \"Canvas/status/rate status\" == SEMI\nexpect tag:tr Prebacaj.modeOfFire == 2\n"
                           "click \"Canvas/status/rate button\"\nseconds 0.5\nexpect tag:tr Prebacaj.modeOfFire == 1\n"));
    ASSERT_EQ(p.code, 0) << p.out << p.err;
    EXPECT_EQ(p.sounds("sounds/rate of fire"), 2u);

    p = play(loaded("Revolver",
                    "expect active \"Canvas/status/rate button\" == true\n"
                    "expect \"path:Canvas/status/rate button\" Button.interactable == false\n"
                    "expect active \"Canvas/status/rate status\" == false\n"
                    "click \"Canvas/status/rate button\"\nseconds 0.5\nexpect tag:tr Prebacaj.modeOfFire == 2\n"));
    EXPECT_EQ(p.code, 0) << p.out << p.err;
}

TEST(SetUpButton, TheZoomButtonMovesTheCameraInAndOut) {
    for (const char* gun : {"AK-47", "AR-15"}) {
        SCOPED_TRACE(gun);
        Played p = play(loaded(gun,
                               "click \"Canvas/status/zoom lupa/zoom\"\nseconds 0.5\n"
                               "expect \"tag:MainCamera\" CameraIn.isZoomed == true\n"
                               "expect \"tag:MainCamera\" Camera.orthographicSize == 2.5\n"
                               "expect \"path:Canvas/status/zoom lupa/zoom\" SpriteRenderer.art == hud/zoom-out.svg\n"
                               "click \"Canvas/status/zoom lupa/zoom\"\nseconds 0.5\n"
                               "expect \"tag:MainCamera\" CameraIn.isZoomed == false\n"
                               "expect \"path:Canvas/status/zoom lupa/zoom\" SpriteRenderer.art == hud/zoom.svg\n"));
        EXPECT_EQ(p.code, 0) << p.out << p.err;
    }
}

// The HUD says what the controls cannot: slow motion on (its mark and the slider's setting, "off"
// at the slider's low end) and the Shotgun's folded stock holding it on safe; each mark goes
// again when its state ends. Guns without a safe-making stock never show the safe mark.
TEST(SetUpButton, TheMarksOfSlowMotionAndOfAStockHoldingTheGunOnSafeFollowTheirState) {
    const char* slowMotion =
        "expect active \"Canvas/status/slow mark\" == false\n"
        "expect text \"Canvas/menu/back/slider value\" == off\n"
        "click Canvas/options\nseconds 0.5\n"
        "slider Canvas/menu/back/slider 2.5\nframes 1\n"
        "expect text \"Canvas/menu/back/slider value\" == 2.5\u00d7\n"
        "click Canvas/menu/back/close\nseconds 0.5\n"
        "expect active \"Canvas/status/slow mark\" == true\n"
        "click Canvas/options\nseconds 0.5\n"
        "slider Canvas/menu/back/slider 1\nframes 1\n"
        "expect text \"Canvas/menu/back/slider value\" == off\n"
        "click Canvas/menu/back/close\nseconds 0.5\n"
        "expect active \"Canvas/status/slow mark\" == false\n";
    struct Case {
        const char* gun;
        const char* safety; // works the stock and checks the safe mark
    } cases[] = {
        {"Shotgun",
         "expect active \"Canvas/status/safe mark\" == false\n"
         "tap name:stock\nseconds 1\nexpect tag:tr Prebacaj.modeOfFire == 1\n"
         "expect active \"Canvas/status/safe mark\" == true\n"
         "tap name:stock\nseconds 1\nexpect active \"Canvas/status/safe mark\" == false\n"},
        {"AK-47", "tap \"name:stock latch\"\nseconds 1\nexpect active \"Canvas/status/safe mark\" == false\n"},
        {"Pistol", "expect active \"Canvas/status/safe mark\" == false\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        Played p = play(loaded(c.gun, std::string(slowMotion) + c.safety));
        EXPECT_EQ(p.code, 0) << p.out << p.err;
    }
}

} // namespace
