// The options menu of the shipped gun scenes, opened and closed through the HUD as a player
// would on the runner, and on gun scenes built in code for the magazine lock of each family.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "game/hud/MenuScript.h"
#include "tests/game/weapon/GunSceneBuilder.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/ShippedGuns.h"

namespace {

using testing_support::Played;


Played play(const std::string& script) { return testing_support::playShipped(script, "menu.script"); }

std::string loaded(const std::string& gun, const std::string& script) {
    return "pref int bullets 100\nload \"" + gun + "\"\nseconds 0.5\n" + script;
}

const std::string kOpen = "click Canvas/options\n";
const std::string kClose = "click Canvas/menu/back/close\n";

TEST(MenuScript, OpeningPlaysItsClipHidesTheHudGroupsAndLocksTheWeaponAndClosingUndoesIt) {
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        Played p =
            play(loaded(gun, kOpen +
                                 "expect path:Canvas/menu MenuScript.isOn == true\nexpect tag:tr Prebacaj.isOptions == true\n"
                                 "expect active Canvas/status == false\nexpect active Canvas/back == false\n"
                                 "expect active Canvas/options == false\nseconds 0.3\n"
                                 "expect active Canvas/menu/back == true\n" +
                                 kClose +
                                 "expect path:Canvas/menu MenuScript.isOn == false\nexpect tag:tr Prebacaj.isOptions == false\n"
                                 "expect active Canvas/status == true\nexpect active Canvas/back == true\n"
                                 "expect active Canvas/options == true\nseconds 0.3\n"
                                 "expect active Canvas/menu/back == false\n"
                                 // and once more: each press of the options button opens it again
                                 + kOpen + "expect path:Canvas/menu MenuScript.isOn == true\n"));
        ASSERT_EQ(p.code, 0) << p.out << p.err;
        EXPECT_EQ(p.count("clip", "clip", "menu open"), 2u);
        EXPECT_EQ(p.count("clip", "clip", "menu close"), 1u);
        for (auto* e : p.trace.all("clip")) {
            if (std::get<std::string>(*e->find("clip")).rfind("menu ", 0) == 0) {
                EXPECT_EQ(std::get<std::string>(*e->find("path")), "Canvas/menu");
            }
        }
    }
}

TEST(MenuScript, WhileOpenNeitherATapOnTheTriggerNorAHeldTriggerFiresButARevolverFiresOnceAsItsTriggerAlwaysDoes) {
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        const bool revolver = gun == "Revolver" || gun == "Snub .38";
        // The tap lands on the open panel; the held trigger is the fire button's, left down.
        Played p =
            play(loaded(gun, kOpen + "seconds 0.3\ntap tag:tr\nseconds 0.5\nset tag:tr Prebacaj.CanFire true\nseconds 1\n"));
        ASSERT_EQ(p.code, 0) << p.out << p.err;
        EXPECT_EQ(p.sounds("sounds/fire"), revolver ? 1u : 0u);
        // Closed again, the same tap fires.
        p = play(loaded(gun, kOpen + "seconds 0.3\n" + kClose + "seconds 0.3\ntap tag:tr\nseconds 0.5\n"));
        ASSERT_EQ(p.code, 0) << p.out << p.err;
        EXPECT_EQ(p.sounds("sounds/fire"), 1u);
    }
}

// A recoil or a reload that ends while the menu is open clears the weapon's lock as it ends;
// the open menu takes the lock back before the weapon can fire.
TEST(MenuScript, TheWeaponStaysLockedWhileOpenThroughTheEndOfARecoilOrAReload) {
    struct Case {
        const char* gun;
        const char* start; // starts the routine that clears the lock when it ends
    } cases[] = {
        {"AK-47", "tap tag:tr\n"},
        {"Pistol", "tap tag:tr\n"},
        {"Shotgun", "tap tag:tr\n"},
        {"Revolver", "click Canvas/status/Reload\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        Played p = play(loaded(c.gun, std::string(c.start) + kOpen +
                                          "seconds 2.5\nexpect tag:tr Prebacaj.isOptions == true\n"
                                          "set tag:tr Prebacaj.CanFire true\nseconds 0.5\n"));
        ASSERT_EQ(p.code, 0) << p.out << p.err;
        // Only the shot fired before the menu opened, or, on the revolver, the held trigger's
        // one shot that its lock never stops.
        EXPECT_EQ(p.sounds("sounds/fire"), 1u);
    }
}

struct OptionCase {
    const char* control; // the runner's command on the open menu
    const char* key;
    const char* stored;
    const char* field; // what the weapon applies
    const char* applied;
    const char* effect; // played after the menu is closed
    std::function<void(const Played&)> check;
};

TEST(MenuScript, EachToggleAndTheSliderIsStoredAppliedAtOnceAndKeptForTheNextGun) {
    const OptionCase cases[] = {
        {"toggle Canvas/menu/back/Smoke off", "\"fx fog smoke and other\"", "0", "tag:tr Prebacaj.smoke", "false",
         "tap tag:tr\nseconds 0.5\n",
         [](const Played& p) {
             EXPECT_EQ(p.sounds("sounds/fire"), 1u);
             EXPECT_EQ(p.count("particle", "path", "parts/pivot/smoke"), 0u);
             EXPECT_EQ(p.count("particle", "path", "parts/pivot/flash"), 1u);
         }},
        {"toggle Canvas/menu/back/Vibration on", "vibrate", "1", "tag:tr Prebacaj.vibrate", "true", "tap tag:tr\nseconds 0.5\n",
         [](const Played& p) { EXPECT_EQ(p.trace.all("vibrate").size(), 1u); }},
        {"toggle Canvas/menu/back/Shake on", "\"sensor acrlmt\"", "1", "class Prebacaj.shake", "true",
         "accel 0 0 2.5\nframes 1\naccel 0 0 1\nseconds 0.5\n", [](const Played& p) { EXPECT_EQ(p.sounds("sounds/fire"), 1u); }},
        {"slider Canvas/menu/back/slider 1.5", "slider", "1.5", "path:sounds/fire AudioSource.pitch", "0.6666667",
         "tap tag:tr\nseconds 0.5\n",
         [](const Played& p) {
             const auto fires = p.trace.all("sound");
             bool slowed = false;
             for (auto* e : fires)
                 if (std::get<std::string>(*e->find("path")) == "sounds/fire")
                     slowed = std::fabs(std::get<double>(*e->find("pitch")) - 1 / 1.5) < 1e-4;
             EXPECT_TRUE(slowed) << "the report's pitch follows the factor";
         }},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.control);
        const std::string stored = std::string("expect pref ") + c.key + " == " + c.stored + "\n";
        const std::string applied = std::string("expect ") + c.field + " == " + c.applied + "\n";
        Played p = play(loaded("AK-47", kOpen + "seconds 0.3\n" + c.control + "\n" + stored + applied + kClose + "seconds 0.3\n" +
                                            c.effect + "load Pistol\nseconds 0.5\n" + applied));
        ASSERT_EQ(p.code, 0) << p.out << p.err;
        c.check(p);
    }
    // A control behind a closed menu cannot be reached.
    Played p = play(loaded("AK-47", "toggle Canvas/menu/back/Smoke off\n"));
    EXPECT_EQ(p.code, 2);
}

// The magazine is locked by the menu only where the weapon would use one: a revolver or a recoil
// shotgun never touches a magazine even if the scene holds one.
TEST(MenuScript, OnlyAGunThatUsesAMagazineLocksItWhileTheMenuIsOpen) {
    using weapon_test::Family;
    struct Case {
        Family family;
        bool locksMagazine;
    } cases[] = {{Family::Rifle, true},       {Family::Pistol, true},   {Family::Ar15, true},
                 {Family::PumpShotgun, true}, {Family::Shotgun, false}, {Family::Revolver, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(weapon_test::familyName(c.family));
        weapon_test::GunConfig config;
        config.family = c.family;
        config.forceMagazine = true;
        config.tamper = [](engine::Scene& s) {
            engine::GameObject& canvas = *s.findByPath("Canvas");
            s.createObject("back", &canvas);
            s.createObject("options", &canvas);
            engine::GameObject& menu = *s.findByPath("Canvas/menu");
            auto& clips = menu.addComponent<engine::Animation>().clips;
            clips = {weapon_test::detail::clip("menu open", 0.1f), weapon_test::detail::clip("menu close", 0.1f)};
            menu.addComponent<game::MenuScript>();
        };
        weapon_test::GunDriver gun;
        gun.load(config);
        auto& menu = *gun.object("Canvas/menu").getComponent<game::MenuScript>();
        EXPECT_EQ(menu.relaod.get() != nullptr, c.locksMagazine);
        menu.ShowHideMenu();
        gun.frame();
        EXPECT_EQ(game::Reload::isOptions, c.locksMagazine);
        EXPECT_TRUE(gun.handle().noUse);
        EXPECT_TRUE(gun.weapon().isOptions);
        // A tap on the magazine while open: taken out only where the menu left it unlocked.
        gun.pressAt(weapon_test::kMagazineAt);
        gun.frames(2);
        gun.release();
        gun.frames(2);
        EXPECT_EQ(gun.magazine().isOpen, !c.locksMagazine);
        menu.ShowHideMenu();
        gun.frame();
        EXPECT_FALSE(game::Reload::isOptions);
        EXPECT_FALSE(gun.handle().noUse);
        EXPECT_FALSE(gun.weapon().isOptions);
    }
}

} // namespace
