// Malfunctions on the shipped guns: each drill's script of tests/fixtures/malfunctions on each
// gun that can have it (what is heard, thrown out and shown on the way), the runner's commands
// that force one and seed the draws, the options that turn them and the condition readout on, and
// how often a shot malfunctions with the option on, by a long seeded run of each gun's draws.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "app/runner/ScriptError.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"
#include "game/weapon/FireRate.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/ShippedGuns.h"
#include "tests/support/TestEngine.h"

namespace {

using game::MalfunctionKind;
using testing_support::Played;

std::string readScript(const std::string& name) { return testing_support::fixtureScript("malfunctions", name); }

// What a drill makes the gun do, counted in the trace.
struct Heard {
    std::size_t shots, clicks, jams; // the report, the dry click, the gritty half-stroke
    std::size_t cases, rounds; // fired cases and live rounds thrown out
    std::size_t magazineCycles;
};

TEST(MalfunctionDrills, EachDrillOnEachGunThatCanHaveItClearsAsItsScriptSaysAndIsHeardThrownAndShown) {
    // A magazine-fed gun's four drills, and the dud of the revolver and the two shotguns.
    const Heard feed{2, 1, 0, 2, 0, 0}, stovepipe{2, 0, 1, 2, 0, 0}, doubleFeed{2, 0, 2, 2, 2, 1}, dud{1, 2, 0, 1, 1, 0};
    struct Case {
        const char* stem;
        std::map<std::string, Heard> drills;
        const char* shown; // the malfunction's word the readout shows on the way
    };
    const std::map<std::string, Heard> magazineFed = {
        {"feed", feed}, {"stovepipe", stovepipe}, {"doublefeed", doubleFeed}, {"dud", dud}};
    const Case cases[] = {
        {"ak47", magazineFed, nullptr},
        {"pistol", magazineFed, nullptr},
        {"ar15", magazineFed, nullptr},
        {"striker", magazineFed, nullptr},
        {"smg", magazineFed, nullptr},
        // The revolver throws nothing out; its clicks are two duds and the hammer cocked by hand.
        {"revolver", {{"dud", {1, 3, 0, 0, 0, 0}}}, nullptr},
        {"shotgun", {{"dud", dud}}, nullptr},
        // The pump gun's fired shell stays in it until it is pumped.
        {"pump", {{"dud", {1, 2, 0, 0, 1, 0}}}, nullptr},
        // The bolt rifle's second click is the dud struck again after the handle was lifted.
        {"boltrifle", {{"dud", dud}}, nullptr},
    };
    const std::map<std::string, std::string> words = {
        {"feed", "failure to feed"}, {"stovepipe", "stovepipe"}, {"doublefeed", "double feed"}, {"dud", "dud"}};
    for (const Case& c : cases) {
        for (const auto& [drill, n] : c.drills) {
            const std::string name = std::string(c.stem) + "-" + drill + ".script";
            SCOPED_TRACE(name);
            const std::string text = readScript(name);
            ASSERT_FALSE(text.empty()) << "no script " << name;
            Played p = testing_support::playShipped(text, name);
            ASSERT_EQ(p.code, 0) << p.err;
            EXPECT_EQ(p.sounds("sounds/fire"), n.shots);
            EXPECT_EQ(p.sounds("sounds/no ammo"), n.clicks);
            EXPECT_EQ(p.sounds("sounds/jam"), n.jams);
            EXPECT_EQ(p.count("particle", "path", "shells"), n.cases);
            EXPECT_EQ(p.count("particle", "path", "live rounds"), n.rounds);
            EXPECT_EQ(p.sounds("sounds/mag out"), n.magazineCycles);
            EXPECT_EQ(p.sounds("sounds/mag in"), n.magazineCycles);
            // The readout named it the frame it began, and went back to the chamber's state after.
            std::size_t named = 0;
            std::string last;
            for (auto* e : p.trace.all("text"))
                if (std::get<std::string>(*e->find("path")) == "Canvas/status/condition") {
                    last = std::get<std::string>(*e->find("text"));
                    named += last.rfind("Chamber " + words.at(drill) + "\n", 0) == 0;
                }
            EXPECT_GE(named, 1u);
            EXPECT_EQ(last.find(words.at(drill)), std::string::npos) << last;
        }
    }
}

TEST(MalfunctionDrills, AMalfunctionAGunCannotHaveOrAnUnknownOneIsABadScriptLineNamingTheGun) {
    const struct {
        const char* gun;
        const char* line;
        const char* says;
    } cases[] = {
        {"Revolver", "malfunction stovepipe", "the Revolver cannot have a stovepipe"},
        {"Shotgun", "malfunction feed", "the Shotgun cannot have a feed"},
        {"\"Pump Shotgun\"", "malfunction doublefeed", "the Pump Shotgun cannot have a doublefeed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Played p = testing_support::playShipped(std::string("load ") + c.gun + "\nseconds 0.2\n" + c.line + "\n", "bad.script");
        EXPECT_EQ(p.code, 2);
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
    }
    // Refused as the script is read, before anything runs.
    for (const char* line : {"malfunction jam", "malfunction", "seed -1", "seed 2147483647", "seed many"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(app::parseScript(std::string("load Pistol\n") + line + "\n", "bad.script"), app::ScriptError);
    }
    Played menu = testing_support::playShipped("load 0\nframes 2\nmalfunction dud\n", "menu.script");
    EXPECT_EQ(menu.code, 2);
    EXPECT_NE(menu.err.find("no weapon"), std::string::npos) << menu.err;
}

// Both options are off in a fresh store; each is stored when switched, applied at once and kept
// for the next gun. With the malfunctions on, a seed makes the same shots malfunction each run.
TEST(MalfunctionOptions, TheTwoTogglesAreStoredAppliedAndKeptAndASeedRepeatsTheDraws) {
    const std::string open = "pref int bullets 500\nload AK-47\nseconds 0.5\nclick Canvas/options\nseconds 0.3\n";
    Played off = testing_support::playShipped(
        open +
            "expect tag:tr Prebacaj.malfunction.enabled == false\nexpect \"name:condition readout\" ConditionLine.shown == "
            "false\n"
            "expect path:Canvas/status/condition Text.enabled == false\n"
            "click \"Canvas/menu/back/tab 4\"\n"
            "toggle \"Canvas/menu/back/page 4/Malfunctions\" on\ntoggle \"Canvas/menu/back/page 4/Condition\" on\n"
            "expect pref malfunctions == 1\nexpect pref condition == 1\nexpect tag:tr Prebacaj.malfunction.enabled == true\n"
            "expect path:Canvas/status/condition Text.enabled == true\n"
            "load Pistol\nseconds 0.5\nexpect tag:tr Prebacaj.malfunction.enabled == true\n"
            "expect \"path:Canvas/menu/back/page 4/Malfunctions\" Toggle.isOn == true\nexpect \"path:Canvas/menu/back/page 4/Condition\" Toggle.isOn "
            "== true\n"
            "expect text Canvas/status/condition == \"Chamber loaded\\nMagazine 6\\nHammer cocked\"\n",
        "options.script");
    ASSERT_EQ(off.code, 0) << off.err;

    // Twenty shots with one in three malfunctioning.
    std::string shots =
        "pref int bullets 500\npref int malfunctions 1\nload AR-15\nseconds 0.5\nseed 2024\n"
        "set tag:tr Prebacaj.malfunction.chance 0.33\n";
    // Each shot is followed by the drill that clears any of them: magazine out, rack, magazine in, rack.
    const std::string rack = "press tag:slide\ndrag -3w 0 30\nrelease\nseconds 0.5\n";
    for (int i = 0; i < 20; ++i)
        shots += "tap tag:tr\nseconds 0.3\nprint tag:tr Prebacaj.malfunction.now\ntap tag:magazin\nseconds 1\n" + rack +
                 "tap tag:magazin\nseconds 1\n" + rack;
    Played first = testing_support::playShipped(shots, "seeded.script");
    Played again = testing_support::playShipped(shots, "seeded.script");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    std::set<std::string> seen;
    std::istringstream lines(first.out);
    for (std::string l; std::getline(lines, l);) seen.insert(l);
    EXPECT_EQ(seen, (std::set<std::string>{"none", "feed", "stovepipe", "doublefeed", "dud"}));
}

// The draws of each gun as its scene sets them: over a long seeded run the malfunctions number
// within the binomial's 99 % interval around the gun's chance, and are only the kinds it can have.
TEST(MalfunctionOptions, EachGunsShotsMalfunctionAsOftenAsItsChanceSays) {
    const std::map<std::string, double> chance = {
        {"AK-47", 1 / 150.0},        {"Pistol", 1 / 150.0},   {"AR-15", 1 / 150.0},          {"Shotgun", 1 / 300.0},
        {"Pump Shotgun", 1 / 300.0}, {"Revolver", 1 / 400.0}, {"Striker Pistol", 1 / 150.0}, {"SMG", 1 / 150.0},
        {"Auto Shotgun", 1 / 300.0}, {"Battle Rifle", 1 / 150.0}, {"Carbine", 1 / 150.0},
        {"Over-Under", 1 / 300.0}, {"Lever Rifle", 1 / 300.0}, {"Bolt Rifle", 1 / 300.0},
        {"Commander .45", 1 / 150.0}, {"Compact 9mm", 1 / 150.0}, {"Snub .38", 1 / 400.0}};
    constexpr int kShots = 120000;
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        engine::RecordingServices services;
        testing_support::shippedContent().registry().resetClassState();
        engine::Engine e{services.services()};
        testing_support::startShipped(e);
        services.prefs.setInt("bullets", 100);
        e.loadSceneNow(e.buildIndexOf(gun));
        e.frame(1.0f / 60);
        auto* weapon = e.findWithTag("tr")->getComponent<game::Prebacaj>();
        ASSERT_NE(weapon, nullptr);
        ASSERT_TRUE(chance.count(gun));
        const double p = chance.at(gun);
        EXPECT_NEAR(weapon->malfunction.chance, p, 1e-6);
        game::Prebacaj::malfunctionDice = 1000 + static_cast<int>(gun.size());
        std::map<MalfunctionKind, int> drawn;
        for (int i = 0; i < kShots; ++i) ++drawn[weapon->drawMalfunction()];
        const int none = drawn[MalfunctionKind::None];
        const double mean = kShots * p, spread = 2.576 * std::sqrt(kShots * p * (1 - p));
        EXPECT_NEAR(kShots - none, mean, spread);
        for (const auto& [kind, n] : drawn) {
            if (kind == MalfunctionKind::None) continue;
            EXPECT_TRUE(weapon->canHave(kind)) << static_cast<int>(kind);
            // Each kind a magazine-fed gun can have comes about equally often.
            if (weapon->canHave(MalfunctionKind::Feed)) {
                EXPECT_NEAR(n, mean / 4, 2.576 * std::sqrt(mean / 4 * 0.75) + 1);
            }
        }
        EXPECT_EQ(drawn.size(), weapon->canHave(MalfunctionKind::Feed) ? 5u : 2u);
    }
}

// Random play on every gun with the malfunctions on and made frequent: presses on the trigger, the
// slide and the magazine, drags, the reload button. Whatever ends a shot and whatever the player
// does about it, the weapon keeps its counts, never throws, draws the malfunction it is in, keeps no
// routine running once left alone, and malfunctions are met and cleared.
TEST(MalfunctionOptions, RandomPlayWithFrequentMalfunctionsKeepsTheWeaponsInvariants) {
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        std::mt19937 rng(77 + static_cast<unsigned>(gun.size()));
        // Drawn straight from the engine's output, whose sequence the standard fixes, so the web
        // build (another standard library, other distributions) plays the same game.
        auto chance = [&](double p) { return static_cast<double>(rng()) < p * 4294967296.0; };
        testing_support::TestEngine t;
        testing_support::startShipped(t.engine);
        testing_support::shippedContent().registry().resetClassState();
        t.services.prefs.setInt("bullets", 400);
        t.services.prefs.setInt("malfunctions", 1);
        t.services.prefs.setInt("condition", 1);
        t.engine.loadSceneNow(t.engine.buildIndexOf(gun));
        t.engine.frame(1.0f / 60);
        auto* weapon = t.engine.findWithTag("tr")->getComponent<game::Prebacaj>();
        ASSERT_NE(weapon, nullptr);
        ASSERT_TRUE(weapon->malfunction.enabled);
        weapon->malfunction.chance = 0.2f;
        engine::Input& in = t.engine.input();
        auto aimAt = [&](const char* tag) {
            engine::GameObject* o = t.engine.findWithTag(tag);
            engine::Vector3 w = o ? o->transform().position() : engine::Vector3{};
            // Aimed as the runner aims a press: where the part's drawn art takes it.
            engine::Collider* c = nullptr;
            if (o) c = o->getComponent<engine::BoxCollider>();
            if (o && !c) c = o->getComponent<engine::BoxCollider2D>();
            if (c) {
                engine::Vector3 on;
                w = c->shapedByArt() && engine::Physics2D::pressPoint(t.engine, c->artSource(), on) ? on : w;
            }
            const engine::Vector3 at = t.engine.mainCamera()->worldToScreenPoint(w);
            return engine::Vector2{at.x, at.y};
        };
        // Aimed once, at rest: finding a drawn part's press point rasterises its art.
        std::map<std::string, engine::Vector2> aimed;
        for (const char* tag : {"tr", "slide", "magazin"}) aimed[tag] = aimAt(tag);
        // A bolt action's handle is what its hand works.
        if (weapon->isBolt) aimed["slide"] = aimAt("bolt handle");
        auto screenOf = [&](const char* tag) { return aimed.at(tag); };
        std::set<MalfunctionKind> met;
        bool down = false;
        for (int f = 0; f < 6000; ++f) {
            if (!down && chance(0.004) && !weapon->isRevolver) {
                // Now and then a whole stroke of the slide, handle or pump, as a drill would.
                in.queuePointerPosition(screenOf("slide"));
                in.queuePointerButton(0, true);
                // A bolt's is four: up, back, forward, down.
                for (int i = 0; i < (weapon->isBolt ? 48 : 24); ++i) {
                    t.engine.frame(1.0f / 60);
                    const engine::Vector3 at = in.mousePosition();
                    if (weapon->isBolt) {
                        const float leg[4][2] = {{0, 20}, {-20, 0}, {20, 0}, {0, -20}};
                        in.queuePointerPosition({at.x + leg[i / 12][0], at.y + leg[i / 12][1]});
                        continue;
                    }
                    in.queuePointerPosition({at.x + (weapon->isSemiShotgun && i >= 12 ? 20.0f : -20.0f), at.y});
                }
                in.queuePointerButton(0, false);
            } else if (!down && chance(0.08)) {
                const char* tags[] = {"tr", "tr", "slide", "magazin"};
                in.queuePointerPosition(screenOf(tags[rng() % 4]));
                in.queuePointerButton(0, true);
                down = true;
            } else if (down && chance(0.12)) {
                in.queuePointerButton(0, false);
                down = false;
            } else if (down) {
                const engine::Vector3 at = in.mousePosition();
                in.queuePointerPosition({at.x - 30, at.y});
            }
            if (chance(0.01)) weapon->CanFire = true; // the HUD's fire button
            if (chance(0.002)) weapon->ShotGunReloadFull();
            if (auto* mag = t.engine.findWithTag("magazin"); mag && chance(0.002))
                mag->getComponent<game::Reload>()->magazineClick();
            if (weapon->isRevolver && chance(0.002)) weapon->EjectBarrell();
            // A press beside the handle may flip the selector to LOCK: the selector is flipped on again.
            if (auto* selector = t.engine.findWithTag("rate of fire");
                selector && weapon->modeOfFire == game::ModeOfFire::Safe && chance(0.01))
                selector->getComponent<game::FireRate>()->SetMode();
            t.engine.frame(1.0f / 60);
            ASSERT_EQ(t.engine.activeScene().name(), gun) << "frame " << f;
            met.insert(weapon->malfunction.now);
            ASSERT_GE(weapon->countt, 0) << "frame " << f;
            ASSERT_LE(weapon->countt, weapon->Count) << "frame " << f;
            ASSERT_LT(t.engine.runningRoutines(), 64u) << "frame " << f;
            // What is drawn is the malfunction the gun is in.
            if (auto* o = t.engine.findByPath("parts/pivot/stovepipe")) {
                ASSERT_EQ(o->activeSelf(), weapon->malfunction.now == MalfunctionKind::Stovepipe) << "frame " << f;
            }
            if (auto* o = t.engine.findByPath("parts/pivot/double feed")) {
                ASSERT_EQ(o->activeSelf(), weapon->malfunction.now == MalfunctionKind::DoubleFeed) << "frame " << f;
            }
        }
        in.queuePointerButton(0, false);
        weapon->CanFire = false;
        for (int f = 0; f < 600; ++f) t.engine.frame(1.0f / 60);
        EXPECT_FALSE(weapon->isOptions);
        EXPECT_EQ(t.engine.runningRoutines(), 0u);
        // Malfunctions were met, and the gun fired (a pump gun's shots spend nothing). How often it
        // fired depends on how soon the random play happens on each drill, so only that it did.
        EXPECT_GE(met.size(), 2u);
        if (!weapon->isSemiShotgun) {
            EXPECT_LT(t.services.prefs.getInt("bullets"), 400);
        }
    }
}

} // namespace
