// `slidelock sound`: a scene's clips listed and written as WAV files exactly as synthesised,
// and clear refusals (exit 2) for what cannot be done.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/ShippedContent.h"

namespace {

// What one command line left behind: its exit code and copies of all it wrote, so a test can go on
// using them after the streams are gone.
struct Result {
    int code;
    std::string out, err;
};

// Runs the command in this process with string streams in place of the terminal, so each call
// captures only its own output and two runs can be compared directly. The arguments start at the
// subcommand, with no program name before it.
Result run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = app::runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

// The process id and the test's name keep tests that run side by side out of each other's folder.
// Call it only from inside a running test, because current_test_info() is null elsewhere. Removing
// the folder is left to the caller.
std::filesystem::path tempDir() {
    auto d = std::filesystem::temp_directory_path() / ("slidelock-sound-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(d);
    return d;
}

// Reads a little-endian number of up to 4 bytes, last byte first, so that each shift makes room
// for a lower one: 80 BB 00 00 gives 0xBB80, which is 48000. The cast to unsigned char keeps a
// byte of 0x80 or more from being sign-extended over the bytes already read. The index is not
// checked, so callers test the size first.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Loads the scene with the engine's own loader and returns the clip by value, since the scene and
// its objects end with this function. A path that matches no object throws, which fails the
// calling test.
engine::AudioClip shippedClip(const std::string& sceneFile, const std::string& path) {
    const engine::ComponentRegistry& registry = testing_support::shippedContent().registry();
    engine::Scene scene("s", 0);
    engine::loadSceneFile(std::filesystem::path(SLIDELOCK_CONTENT_DIR) / "scenes" / sceneFile, scene, registry);
    for (const auto& o : scene.objects())
        if (o->path() == path) return o->getComponent<engine::AudioSource>()->clip;
    throw std::out_of_range(path);
}

TEST(SoundCommand, ListsTheClipsOfAScene) {
    Result r = run({"sound", "Pistol", "--list"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The tab at the end closes the path column, so a longer path that merely begins with
    // `sounds/fire` would not match.
    EXPECT_NE(r.out.find("fire\tsounds/fire\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no ammo\tsounds/no ammo\t0.045 s"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("hammer cock\t"), std::string::npos) << r.out;
    EXPECT_EQ(run({"sound", "pistol", "--list"}).out, r.out) << "the scene's file name works too";
}

TEST(SoundCommand, WritesTheClipAsSynthesisedTo48kHz16BitWav) {
    auto file = tempDir() / "ak.wav";
    Result r = run({"sound", "AK-47", "fire", file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(file, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header takes 44 bytes; checking that first keeps the fixed offsets below inside the
    // string.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(b, 20, 2), 1u); // PCM
    EXPECT_EQ(le(b, 22, 2), 1u); // mono
    EXPECT_EQ(le(b, 24, 4), 48000u); // rate
    EXPECT_EQ(le(b, 34, 2), 16u); // bits
    EXPECT_EQ(b.substr(36, 4), "data");

    const auto expected = engine::synthesize(shippedClip("ak47.json", "sounds/fire"), 48000);
    // One channel at two bytes a sample: a clip of 48000 samples would need 96000 bytes of data
    // and a file of 96044. Both sizes are asserted because the loop below indexes by them.
    ASSERT_EQ(le(b, 40, 4), expected.size() * 2);
    ASSERT_EQ(b.size(), 44 + expected.size() * 2);
    for (std::size_t i = 0; i < expected.size(); i += 97) {
        // The cast brings back the sign, so 0xFFFF, read as 65535, becomes -1. The tolerance is
        // one step of the 16-bit scale, which leaves room for rounding.
        auto v = static_cast<std::int16_t>(le(b, 44 + 2 * i, 2));
        ASSERT_NEAR(v / 32767.0, expected[i], 1.0 / 32767) << "sample " << i;
    }
    std::filesystem::remove_all(file.parent_path());
}

TEST(SoundCommand, RefusesWhatItCannotDoWithExitCode2AndSaysWhy) {
    auto dir = tempDir();
    // A content folder whose one scene has a sound with a bad field.
    std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "Broken", "file": "broken.json"}]})";
    // Both streams are temporaries, so each file is flushed and closed at the end of its own
    // statement, before a command reads it.
    std::ofstream(dir / "broken.json")
        << R"({"objects": [{"name": "sounds", "children": [{"name": "fire", "components": [{"type": "AudioSource",
              "clip": {"name": "fire", "layers": [{"source": "white", "filter": "comb"}]}}]}]}]})";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"sound", "Nowhere", "fire", (dir / "x.wav").string()}, "no scene \"Nowhere\""},
        {{"sound", "AK-47", "bang", (dir / "x.wav").string()}, "has no clip \"bang\""},
        {{"sound", "AK-47", "fire", (dir / "missing" / "x.wav").string()}, "cannot write"},
        {{"sound", "AK-47", "fire"}, "needs a SCENE, a CLIP and an OUT.wav"},
        {{"sound", "AK-47"}, "needs a SCENE, a CLIP and an OUT.wav"},
        {{"sound", "AK-47", "--loud"}, "does not take `--loud`"},
        {{"sound", "Broken", "--list", "--content", dir.string()},
         "field clip.layers[0].filter: unknown value; expected one of none, lowpass"},
    };
    for (const Case& c : cases) {
        Result r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The first two cases name this file as their output; a refusal must not leave even an empty
    // one behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.wav"));
    std::filesystem::remove_all(dir);
}

} // namespace
