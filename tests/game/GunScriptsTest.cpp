// The per-gun scripts of tests/fixtures/guns, each working every part its gun has end to end on
// the shipped content: their `expect` lines must hold, and the trace must show what a player
// would hear and see on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;

std::string readScript(const std::string& name) {
    std::ifstream in(std::filesystem::path(SLIDELOCK_FIXTURE_DIR) / "guns" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GunScripts, EachGunsScriptRunsToItsEndAndItsTraceShowsEveryPartWorked) {
    struct Case {
        const char* script;
        const char* gun;
        std::size_t shots, clicks, racks, stockInAndOut;
        const char* modes; // the selector's texts in order (its start first), empty without a selector
    } cases[] = {
        // Two racks: the held-back slide let forward, then pulled by hand.
        {"striker.script", "Striker Pistol", 19, 1, 2, 0, ""},
        {"smg.script", "SMG", 33, 2, 1, 1, "AUTO LOCK AUTO LOCK AUTO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string text = readScript(c.script);
        ASSERT_FALSE(text.empty()) << "no script " << c.script;
        Played p = testing_support::playShipped(text, c.script);
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(p.count("scene", "name", c.gun), 1u);
        EXPECT_EQ(p.sounds("sounds/fire"), c.shots);
        EXPECT_EQ(p.count("clip", "clip", std::string(c.gun) + " fire"), c.shots) << "one fire clip a shot";
        EXPECT_EQ(p.sounds("sounds/no ammo"), c.clicks);
        // Tapped out and in once, and once more by the HUD's reload button.
        EXPECT_EQ(p.sounds("sounds/mag out"), 2u);
        EXPECT_EQ(p.sounds("sounds/mag in"), 2u);
        EXPECT_EQ(p.count("clip", "clip", std::string(c.gun) + " magOut"), 2u);
        EXPECT_EQ(p.count("clip", "clip", std::string(c.gun) + " magIn"), 2u);
        EXPECT_EQ(p.sounds("sounds/rep pull"), c.racks);
        EXPECT_EQ(p.sounds("sounds/rep release"), c.racks);
        // Slid in with the closing latch, out with the opening one.
        EXPECT_EQ(p.sounds("sounds/kundak close"), c.stockInAndOut);
        EXPECT_EQ(p.sounds("sounds/kundak open"), c.stockInAndOut);
        std::string modes;
        for (auto* e : p.trace.all("text"))
            if (auto* path = e->find("path"); path && std::get<std::string>(*path) == "Canvas/status/rate status")
                modes += (modes.empty() ? "" : " ") + std::get<std::string>(*e->find("text"));
        EXPECT_EQ(modes, c.modes);
    }
}

} // namespace
