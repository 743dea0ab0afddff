// The chamber-check scripts of tests/fixtures/chamber_check, one a gun, on the shipped content:
// their `expect` lines must hold (the rounds and the chamber as they were after each check, the
// brass or the empty chamber shown while held), and the trace must show that no check threw a
// round out, fed one or fired.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;

std::string readScript(const std::string& name) { return testing_support::fixtureScript("chamber_check", name); }

// How often each picture was shown, and whether two of them were ever shown at once.
struct Shown {
    std::map<std::string, std::size_t> times;
    bool together = false;
    std::size_t of(const std::string& path) const {
        auto it = times.find(path);
        return it == times.end() ? 0 : it->second;
    }
};

Shown pictures(const Played& p, const std::vector<std::string>& paths) {
    Shown s;
    std::map<std::string, bool> on;
    for (auto* e : p.trace.all("active")) {
        const std::string path = std::get<std::string>(*e->find("path"));
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) continue;
        const bool value = std::get<bool>(*e->find("value"));
        if (value) ++s.times[path];
        on[path] = value;
        std::size_t n = 0;
        for (const auto& [_, v] : on) n += v ? 1 : 0;
        if (n > 1) s.together = true;
    }
    return s;
}

TEST(ChamberCheckScripts, EachGunsCheckShowsItsChamberAndLeavesRoundsAndChamberAsTheyWere) {
    const std::string brass = "parts/pivot/chamber check/brass", empty = "parts/pivot/chamber check/empty";
    struct Case {
        const char* script;
        const char* gun;
        std::size_t shots;
        std::size_t liveThrown; // live rounds thrown out: only by full racks, never by a check
        std::size_t fullPulls; // the part drawn full back (its pull sound)
        // Each check held shows its picture once; a full stroke passing through shows none.
        std::size_t brassShown, emptyShown;
    } cases[] = {
        // One full rack with the magazine out throws the chambered round; the one after it, on an
        // empty chamber, throws nothing.
        {"ak47.script", "AK-47", 1, 1, 2, 2, 1},
        {"ar15.script", "AR-15", 1, 1, 2, 2, 1},
        {"smg.script", "SMG", 1, 1, 2, 2, 1},
        {"pistol.script", "Pistol", 1, 1, 2, 2, 1},
        {"striker.script", "Striker Pistol", 1, 1, 2, 2, 1},
        {"shotgun.script", "Shotgun", 7, 0, 1, 2, 2},
        {"pump.script", "Pump Shotgun", 6, 0, 6, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string text = readScript(c.script);
        ASSERT_FALSE(text.empty()) << "no script " << c.script;
        Played p = testing_support::playShipped(text, c.script);
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(p.count("scene", "name", c.gun), 1u);
        EXPECT_EQ(p.sounds("sounds/fire"), c.shots);
        EXPECT_EQ(p.count("particle", "path", "live rounds"), c.liveThrown);
        EXPECT_EQ(p.sounds("sounds/eject shell sound main"), c.liveThrown);
        EXPECT_EQ(p.sounds("sounds/rep pull"), c.fullPulls);
        const Shown s = pictures(p, {brass, empty});
        EXPECT_EQ(s.of(brass), c.brassShown);
        EXPECT_EQ(s.of(empty), c.emptyShown);
        EXPECT_FALSE(s.together) << "the chamber is drawn with its brass or empty, never both";
    }
}

TEST(ChamberCheckScripts, TheRevolversSwungOutCylinderShowsFiredCasesApartFromLiveRoundsOnAReloadOrACheckHeld) {
    Played p = testing_support::playShipped(readScript("revolver.script"), "revolver.script");
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.sounds("sounds/fire"), 2u);
    std::vector<std::string> fired;
    for (int i = 0; i < 5; ++i) fired.push_back("parts/pivot/lrc1_bure/bullet " + std::to_string(i) + "/fired");
    const Shown s = pictures(p, fired);
    EXPECT_EQ(s.of(fired[0]), 1u);
    EXPECT_EQ(s.of(fired[1]), 1u);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(s.of(fired[static_cast<std::size_t>(i)]), 0u) << "chamber " << i << " was not fired";
    EXPECT_EQ(p.count("particle", "path", "parts/pivot/lrc1_bure/cases"), 1u) << "the reload's ejector";
    // Two checks held and the reload: each swings the cylinder out and shut once, with its clicks;
    // the check held with the hammer cocked never opened.
    EXPECT_EQ(p.sounds("sounds/rev open chamber"), 3u);
    EXPECT_EQ(p.sounds("sounds/rev close chamber"), 3u);
}

} // namespace
