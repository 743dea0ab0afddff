// Outside input mangled at random: scene files and scripts that are cut, flipped and spliced.
// The loader and the script parser answer each with their own clear error or a clean result,
// never a crash, another exception or a half-built scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/runner/ScriptError.h"
#include "app/runner/ScriptParser.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/ContentError.h"
#include "engine/scene/Scene.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestEngine.h"

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One random edit: flip a byte, cut the text, repeat a slice, or splice in a token that often
// changes what the JSON or the script means.
std::string mutate(std::string text, std::mt19937& rng) {
    static const char* tokens[] = {"{",    "}",  "[", "]", "\"", ",",    ":",     "null", "-1e999",      "1e39",    "\"\"",
                                   "true", "\n", " ", "#", "w",  "tag:", "path:", "0",    "-2147483649", "\\u0000", "\xff"};
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n ? n - 1 : 0)(rng); };
    int edits = 1 + static_cast<int>(pick(3));
    for (int e = 0; e < edits && !text.empty(); ++e) {
        std::size_t at = pick(text.size());
        switch (pick(4)) {
        case 0: text[at] = static_cast<char>(pick(256)); break;
        case 1: text.resize(at); break;
        case 2: text.insert(at, text.substr(pick(text.size()), pick(40))); break;
        default: text.insert(at, tokens[pick(std::size(tokens))]); break;
        }
    }
    return text;
}

TEST(Mutation, MangledSceneFilesLoadCleanlyOrFailWithOneContentError) {
    const engine::ComponentRegistry& registry = testing_support::shippedContent().registry();
    const std::string original = slurp(std::filesystem::path(SLIDELOCK_CONTENT_DIR) / "scenes" / "ar15.json");
    engine::testing::TempFolder dir;
    std::mt19937 rng(20261223);
    testing_support::TestEngine t;
    int failed = 0;
    for (int i = 0; i < 400; ++i) {
        std::string text = mutate(original, rng);
        std::ofstream(dir / "scene.json", std::ios::binary) << text;
        engine::Scene scene("mangled", 1);
        try {
            engine::loadSceneFile(dir / "scene.json", scene, registry);
        } catch (const engine::ContentError& e) {
            ++failed;
            EXPECT_NE(std::string(e.what()).find("scene.json"), std::string::npos) << e.what();
            EXPECT_TRUE(scene.objects().empty()) << "half loaded after: " << e.what();
        }
    }
    EXPECT_GT(failed, 200) << "the mutations hardly break anything: they test little";
}

TEST(Mutation, MangledScriptsParseOrFailWithTheirLine) {
    const std::string original = slurp(std::filesystem::path(SLIDELOCK_CONTENT_DIR) / "demo.script");
    std::mt19937 rng(7);
    int failed = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string text = mutate(original, rng);
        try {
            app::parseScript(text, "mangled.script");
        } catch (const app::ScriptError& e) {
            ++failed;
            EXPECT_EQ(std::string(e.what()).rfind("mangled.script:", 0), 0u) << e.what();
        }
    }
    EXPECT_GT(failed, 500) << "the mutations hardly break anything: they test little";
}

} // namespace
