// The field strip on the shipped guns: each gun whose file gives a strip order has a script in
// tests/fixtures/strip that takes it apart, checks each part's place on the bench, puts it back
// and makes the function check; the gun fires after it. Out of turn, every part but the first
// stays where it is and the line says what comes first, read from the gun files themselves so a
// new gun's strip order is checked the moment it is written. The best time is kept per gun and
// only a faster run replaces it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/ContentRoot.h"
#include "engine/content/JsonFile.h"
#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;

struct StripGun {
    std::string file; // the gun file's name without .json: its script's name too
    std::string name;
    nlohmann::json steps; // of the gun file
    nlohmann::json scene; // the scene written from it
};

std::vector<StripGun> gunsWithStrip() {
    std::vector<StripGun> out;
    const std::filesystem::path root = app::contentRoot();
    for (const auto& entry : std::filesystem::directory_iterator(root / "guns")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json g = engine::readJsonFile(entry.path()).root;
        if (!g.contains("strip")) continue;
        const std::string stem = entry.path().stem().string();
        out.push_back({stem, g["name"], g["strip"]["steps"], engine::readJsonFile(root / "scenes" / (stem + ".json")).root});
    }
    std::sort(out.begin(), out.end(), [](const StripGun& a, const StripGun& b) { return a.file < b.file; });
    return out;
}

// The object of the scene at a path of names from its top.
const nlohmann::json* objectAt(const nlohmann::json& scene, const std::vector<std::string>& path) {
    static const nlohmann::json none = nlohmann::json::array();
    const nlohmann::json* list = &scene["objects"];
    const nlohmann::json* found = nullptr;
    for (const std::string& name : path) {
        found = nullptr;
        for (const auto& o : *list)
            if (o["name"] == name) found = &o;
        if (!found) return nullptr;
        list = found->contains("children") ? &(*found)["children"] : &none;
    }
    return found;
}

std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The drag that takes a step's part off, as the gun file gives its gesture.
std::string gestureLines(const nlohmann::json& step) {
    const std::string g = step["gesture"];
    if (g == "drag") return "drag " + number(step["move"][0]) + "w " + number(step["move"][1]) + "w 10\n";
    if (g == "hold") return "seconds " + number(static_cast<double>(step["hold"]) + 0.2) + "\n";
    if (g == "turn") {
        // Round its pivot by its angle, from its middle.
        const double a = static_cast<double>(step["turn"]) * 3.14159265358979 / 180;
        const double x = double(step["at"][0]) - double(step["pivot"][0]), y = double(step["at"][1]) - double(step["pivot"][1]);
        const double dx = x * std::cos(a) - y * std::sin(a) - x, dy = x * std::sin(a) + y * std::cos(a) - y;
        return "drag " + number(dx * 1.3) + "w " + number(dy * 1.3) + "w 10\n";
    }
    return "";
}

// The last `n` lines a run printed, first to last.
std::vector<std::string> lastLines(const std::string& out, std::size_t n) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    if (lines.size() > n) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(n));
    return lines;
}

TEST(FieldStripScripts, EachGunIsTakenApartLaidOutPutBackAndFiresAfterTheCheck) {
    const std::vector<StripGun> guns = gunsWithStrip();
    ASSERT_FALSE(guns.empty());
    for (const StripGun& g : guns) {
        SCOPED_TRACE(g.file);
        Played p = testing_support::playShipped(testing_support::fixtureScript("strip", g.file + ".script"), g.file + ".script");
        ASSERT_EQ(p.code, 0) << p.err;
        // Reassembled and checked: the best time is stored when the trigger is pulled after the
        // rack, and that pull fires the gun (or clicks, empty), a revolver's a few frames on.
        const auto bests = p.trace.all("pref");
        const engine::TraceEvent* stored = nullptr;
        for (const engine::TraceEvent* e : bests)
            if (auto* k = e->find("key"); k && std::get<std::string>(*k) == "strip best " + g.name) stored = e;
        ASSERT_NE(stored, nullptr) << "no best time stored";
        std::size_t worked = 0;
        for (const engine::TraceEvent* e : p.trace.all("sound"))
            if (auto* path = e->find("path");
                path && e->frame >= stored->frame &&
                (std::get<std::string>(*path) == "sounds/fire" || std::get<std::string>(*path) == "sounds/no ammo"))
                ++worked;
        EXPECT_EQ(worked, 1u);
    }
}

TEST(FieldStripScripts, APartOutOfTurnStaysWhereItIsAndTheLineSaysWhatComesFirst) {
    for (const StripGun& g : gunsWithStrip()) {
        const nlohmann::json& first = g.steps[0];
        const std::string firstHandle = first.value("by", first["part"].get<std::string>());
        // Every later part tried first, each with its own gesture: a table as long as the gun's order.
        for (std::size_t k = 1; k < g.steps.size(); ++k) {
            const nlohmann::json& step = g.steps[k];
            const std::string part = step["part"];
            const std::string handle = step.value("by", part);
            if (handle == firstHandle) continue; // the same part: it does the first step's job
            SCOPED_TRACE(g.file + ": " + part + " first");
            const nlohmann::json* drawn = objectAt(g.scene, {"strip", handle});
            ASSERT_NE(drawn, nullptr) << "no strip/" << handle << " in the scene";
            const nlohmann::json& at = (*drawn)["position"];
            const std::string home = number(at[0]) + " " + number(at[1]) + " " + number(at.size() > 2 ? double(at[2]) : 0.0);
            const std::string script =
                "load \"" + g.name + "\"\nseconds 0.3\nclick path:Canvas/strip\nseconds 0.3\n" + "press \"path:strip/" + handle +
                "\"\nframes 1\n" + gestureLines(step) + "release\nseconds 0.5\n" + "expect \"path:strip/" + handle +
                "\" Transform.localPosition == \"" + home + "\"\n" + "expect \"path:field strip\" FieldStrip.next == 0\n" +
                "expect text \"path:Canvas/strip view/line\" == \"" + first["first"].get<std::string>() + "\"\n";
            Played p = testing_support::playShipped(script, "out-of-turn.script");
            EXPECT_EQ(p.code, 0) << p.err;
        }
    }
}

TEST(FieldStripScripts, TheBestTimeIsKeptPerGunAndOnlyAFasterRunReplacesIt) {
    const std::vector<StripGun> guns = gunsWithStrip();
    ASSERT_FALSE(guns.empty());
    const StripGun& g = guns.front();
    const std::string key = "strip best " + g.name;
    const std::string script = testing_support::fixtureScript("strip", g.file + ".script");
    const std::string tail =
        "print pref \"" + key +
        "\"\nprint \"path:field strip\" FieldStrip.seconds\nprint text \"path:Canvas/strip view/check line\"\n";
    struct Case {
        const char* what;
        const char* before; // a stored best, or none
        bool replaced;
    } cases[] = {{"none yet", nullptr, true}, {"a slower one", "999", true}, {"a faster one", "1.5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = c.before ? "pref float \"" + key + "\" " + c.before + "\n" : "";
        Played p = testing_support::playShipped(before + script + tail, g.file + ".script");
        ASSERT_EQ(p.code, 0) << p.err;
        const std::vector<std::string> printed = lastLines(p.out, 3);
        ASSERT_EQ(printed.size(), 3u) << p.out;
        const std::string &stored = printed[0], &run = printed[1], &line = printed[2];
        EXPECT_GT(std::stof(run), 0.0f);
        if (c.replaced) {
            EXPECT_FLOAT_EQ(std::stof(stored), std::stof(run));
            EXPECT_NE(line.find("(best)"), std::string::npos) << line;
        } else {
            EXPECT_FLOAT_EQ(std::stof(stored), std::stof(c.before));
            EXPECT_NE(line.find("(best 0:01.5)"), std::string::npos) << line;
        }
    }
}

} // namespace
