// The per-gun scripts of tests/fixtures/guns, each working every part its gun has end to end on
// the shipped content: their `expect` lines must hold, and the trace must show what a player
// would hear and see on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;

std::string readScript(const std::string& name) { return testing_support::fixtureScript("guns", name); }

// A sound (by its object's path) or a clip (by its name) and how often the script makes it play.
struct Times {
    const char* name;
    std::size_t times;
};

TEST(GunScripts, EachGunsScriptRunsToItsEndAndItsTraceShowsEveryPartWorked) {
    struct Case {
        const char* script;
        const char* gun;
        struct {
            std::size_t shots, clicks;
            // The magazine out and in, by taps and by the HUD's reload button; 0 without a magazine.
            std::size_t magazineCycles;
            std::size_t pulls, releases; // the slide, bolt or pump drawn back, and run home
            std::size_t stockInAndOut;
        } n;
        const char* modes; // the selector's texts in order (its start first), empty without a selector
        std::vector<Times> sounds; // of the gun's own parts: launcher, light, cover, tube, cylinder
        std::vector<Times> clips; // the same parts' own clips
    } cases[] = {
        // Two racks: the held-back slide let forward, then pulled by hand.
        {"striker.script", "Striker Pistol", {19, 1, 2, 2, 2, 0}, "", {}, {}},
        {"smg.script", "SMG", {33, 2, 2, 1, 1, 1}, "AUTO LOCK SEMI BURST AUTO LOCK SEMI BURST AUTO", {}, {}},
        // A second magazine tapped in after the hammer fell on an emptied chamber.
        {"pistol.script", "Pistol", {15, 2, 3, 4, 4, 0}, "", {}, {}},
        // On LOCK the bolt is stopped short of the port: it runs home without having been drawn.
        {"ak47.script",
         "AK-47",
         {31, 2, 2, 1, 2, 1},
         "AUTO SEMI LOCK AUTO SEMI LOCK AUTO",
         {{"sounds/rate of fire", 6}, {"sounds/launcher open", 2}, {"sounds/launcher close", 1}, {"sounds/launcher fire", 1}},
         // The grenade offered at each opening, loaded, and its case dropped at the second.
         {{"show", 2}, {"ammo in", 1}, {"shell drop", 1}}},
        {"ar15.script",
         "AR-15",
         {31, 2, 2, 1, 1, 1},
         "SEMI LOCK SEMI LOCK SEMI",
         {{"sounds/rate of fire", 4}, {"sounds/light switch", 2}, {"ar15coverOpenSound", 1}, {"ar15coverCloseSound", 1}},
         // The cover opened by a tap and by the shot, shut by a tap.
         {{"cover open", 2}, {"cover close", 1}}},
        // Racked by hand once and four times by the rack button; the folding stock is a sprite
        // that swings without a latch sound; the tube takes six shells after it is fired empty.
        {"shotgun.script",
         "Shotgun",
         {3, 2, 0, 5, 5, 0},
         "",
         {{"sounds/ammo in", 6}},
         {{"Shotgun ammo", 6}, {"stock fold", 1}, {"stock unfold", 1}}},
        // Racked by hand once and twice by the rack button; its tube takes four shells.
        {"autoshot.script", "Auto Shotgun", {3, 1, 0, 3, 3, 0}, "", {{"sounds/ammo in", 4}}, {{"Auto Shotgun ammo", 4}}},
        {"battle.script", "Battle Rifle", {21, 2, 2, 1, 1, 0}, "AUTO SEMI LOCK AUTO SEMI LOCK AUTO", {{"sounds/rate of fire", 6}}, {}},
        {"carbine.script", "Carbine", {31, 2, 2, 1, 1, 0}, "AUTO SEMI LOCK AUTO SEMI LOCK AUTO", {{"sounds/rate of fire", 6}}, {}},
        // Pumped by hand six times and twice by the rack button's two presses.
        {"pump.script", "Pump Shotgun", {8, 2, 0, 8, 8, 0}, "", {{"sounds/ammo in", 6}}, {{"Pump Shotgun ammo", 6}}},
        // Clicks: the hammer cocked twice by hand, and a pull on a fired chamber. The reload clip's
        // events swing the cylinder out and home, drop the cases and put in five rounds; the cases'
        // landings are counted below.
        {"revolver.script",
         "Revolver",
         {6, 3, 0, 0, 0, 0},
         "",
         {{"sounds/rev open chamber", 1}, {"sounds/rev close chamber", 1}, {"sounds/ammo in", 5}},
         {{"Revolver reload", 1}}},
        // Clicks: a pull with both barrels fired, and one on LOCK; the gun opened three times
        // (twice by its lever, once by the reload), five shells pushed in by taps and reloads.
        {"overunder.script",
         "Over-Under",
         {5, 2, 0, 0, 0, 0},
         "SEMI LOCK SEMI",
         {{"sounds/break lever", 3},
          {"sounds/break open", 3},
          {"sounds/ejector", 3},
          {"sounds/break close", 3},
          {"sounds/shell in chamber", 5},
          {"sounds/barrel selector", 1}},
         {}},
        // Thrown to its stop four times (by hand and by calls), closed six times (a short stroke
        // and one short of the stop among them); clicks as the hammer falls on a fired case and
        // on a dud; the hammer let down and thumbed back; one round through the gate and one by
        // the reload; the last shot of the stock.
        {"lever.script",
         "Lever Rifle",
         {4, 2, 0, 4, 6, 0},
         "",
         {{"sounds/ammo in", 2}, {"sounds/eject shell sound main", 4}, {"sounds/hammer cock", 2}},
         {{"Lever Rifle ammo", 2}}},
        // Worked by the handle six times: lifted, drawn (a case or nothing thrown out), pushed
        // and turned down; clicks on LOCK and on the empty chamber; five rounds loaded through the
        // open action, each shown going in.
        {"boltrifle.script",
         "Bolt Rifle",
         {6, 2, 0, 6, 6, 0},
         "SEMI LOCK SEMI",
         {{"sounds/bolt lift", 6},
          {"sounds/bolt down", 6},
          {"sounds/eject shell sound main", 5},
          {"sounds/ammo in", 5},
          {"sounds/rate of fire", 2}},
         {{"Bolt Rifle ammo", 5}}},
        // Clicks: the thumb safety on LOCK and the slide held back empty; the pulls the grip safety
        // blocked make none. Two shots with the grip safety held by hand: a waiting pull, then FIRE.
        {"commander.script", "Commander .45", {11, 2, 2, 2, 2, 0}, "SEMI LOCK SEMI LOCK SEMI", {{"sounds/rate of fire", 4}}, {}},
        {"compact9.script", "Compact 9mm", {17, 1, 2, 2, 2, 0}, "", {}, {}},
        {"snub.script",
         "Snub .38",
         {6, 3, 0, 0, 0, 0},
         "",
         {{"sounds/rev open chamber", 1}, {"sounds/rev close chamber", 1}, {"sounds/ammo in", 5}},
         {{"Snub .38 reload", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string text = readScript(c.script);
        ASSERT_FALSE(text.empty()) << "no script " << c.script;
        Played p = testing_support::playShipped(text, c.script);
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(p.count("scene", "name", c.gun), 1u);
        EXPECT_EQ(p.sounds("sounds/fire"), c.n.shots);
        // One fire clip a shot; a grenade launched plays the gun's fire clip too.
        EXPECT_EQ(p.count("clip", "clip", std::string(c.gun) + " fire"), c.n.shots + p.sounds("sounds/launcher fire"));
        EXPECT_EQ(p.sounds("sounds/no ammo"), c.n.clicks);
        EXPECT_EQ(p.sounds("sounds/mag out"), c.n.magazineCycles);
        EXPECT_EQ(p.sounds("sounds/mag in"), c.n.magazineCycles);
        EXPECT_EQ(p.count("clip", "clip", std::string(c.gun) + " magOut"), c.n.magazineCycles);
        EXPECT_EQ(p.count("clip", "clip", std::string(c.gun) + " magIn"), c.n.magazineCycles);
        EXPECT_EQ(p.sounds("sounds/rep pull"), c.n.pulls);
        EXPECT_EQ(p.sounds("sounds/rep release"), c.n.releases);
        // Slid in with the closing latch, out with the opening one.
        EXPECT_EQ(p.sounds("sounds/kundak close"), c.n.stockInAndOut);
        EXPECT_EQ(p.sounds("sounds/kundak open"), c.n.stockInAndOut);
        for (const Times& t : c.sounds) EXPECT_EQ(p.sounds(t.name), t.times) << t.name;
        for (const Times& t : c.clips) EXPECT_EQ(p.count("clip", "clip", t.name), t.times) << t.name;
        std::string modes;
        for (auto* e : p.trace.all("text"))
            if (auto* path = e->find("path"); path && std::get<std::string>(*path) == "Canvas/status/rate status")
                modes += (modes.empty() ? "" : " ") + std::get<std::string>(*e->find("text"));
        EXPECT_EQ(modes, c.modes);
        // The launcher's shot has its own flash and smoke at its muzzle.
        const std::size_t launches = p.sounds("sounds/launcher fire");
        EXPECT_EQ(p.count("particle", "path", "parts/pivot/granade lancher/flash"), launches);
        EXPECT_EQ(p.count("particle", "path", "parts/pivot/granade lancher/smoke"), launches);
        if (std::string(c.gun) == "Over-Under") {
            // Every fired hull is thrown out once, by the opening after its shot, from its own chamber.
            EXPECT_EQ(p.count("particle", "path", "parts/pivot/barrels/upper chamber/ejected") +
                          p.count("particle", "path", "parts/pivot/barrels/lower chamber/ejected"),
                      c.n.shots);
        }
        if (std::string(c.gun) == "Lever Rifle") {
            // Three fired cases thrown out by the lever, and the dud as the live round it is.
            EXPECT_EQ(p.count("particle", "path", "shells"), 3u);
            EXPECT_EQ(p.count("particle", "path", "live rounds"), 1u);
        }
        if (std::string(c.gun) == "Revolver" || std::string(c.gun) == "Snub .38") {
            // The two rattles of the cases dropping out, and each of the five landing on the bench.
            EXPECT_GE(p.sounds("sounds/shell 1"), 2u + 3u);
            EXPECT_GE(p.sounds("sounds/shell 1") + p.sounds("sounds/shell 2") + p.sounds("sounds/shell on shell"), 2u + 5u);
            EXPECT_EQ(p.count("particle", "path", "parts/pivot/lrc1_bure/cases"), 1u);
        }
    }
}

} // namespace
