// The shipped gun scenes, played as a person would on the runner: each fires, and each clicks
// once it is empty.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner/ContentRoot.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptParser.h"
#include "game/GameRegistry.h"
#include "game/weapon/Prebacaj.h"

namespace {

struct Played {
    int code = -1;
    std::string err;
    engine::RecordingTrace trace;
    std::size_t count(std::string_view ev, std::string_view key, std::string_view value) const {
        std::size_t n = 0;
        for (auto* e : trace.all(ev))
            if (auto* v = e->find(key); v && std::get<std::string>(*v) == value) ++n;
        return n;
    }
};

Played play(const std::string& script) {
    engine::ComponentRegistry registry;
    game::registerGame(registry);
    game::Prebacaj::resetClassState();
    Played p;
    std::ostringstream out, err;
    app::RunnerOptions o;
    o.trace = &p.trace;
    o.out = &out;
    o.err = &err;
    app::Runner runner(app::contentBuildList(app::contentRoot(), registry), o);
    p.code = runner.run(app::parseScript(script, "gun.script"));
    p.err = err.str();
    return p;
}

TEST(GunScenes, EachMagazineOrTubeGunFiresFromTheTriggerAndClicksWhenEmpty) {
    for (const char* gun : {"AK-47", "Pistol", "AR-15", "Shotgun", "Pump Shotgun"}) {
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
    EXPECT_EQ(p.count("animator", "state", "Revolver lrcbure1"), 1u + 6u);  // the default state, then each pull
}

} // namespace
