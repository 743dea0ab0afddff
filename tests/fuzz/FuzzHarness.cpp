#include "tests/fuzz/FuzzHarness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/runner/Runner.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ScriptParser.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneLoader.h"
#include "game/GameRegistry.h"
#include "game/core/GameContent.h"

namespace fuzzing {

namespace {

// The loaders read files: each input goes to one file of a folder of this process's own.
std::filesystem::path inputFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("slidelock-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return file;
}

const engine::ComponentRegistry& registry() {
    static const engine::ComponentRegistry r = [] {
        engine::ComponentRegistry reg;
        game::registerGame(reg);
        return reg;
    }();
    return r;
}

// Exit code 1 is a failed expect or an error raised by game code; only the second is a finding.
[[noreturn]] void report(std::string_view what, const std::string& err) {
    std::fprintf(stderr, "fuzz: %.*s\n%s\n", static_cast<int>(what.size()), what.data(), err.c_str());
    std::abort();
}

int play(const app::Script& script, std::vector<engine::SceneEntry> buildList) {
    std::ostringstream out, err;
    app::RunnerOptions options;
    options.out = &out;
    options.err = &err;
    options.screenshot = [](engine::Engine&, const std::string&, std::string&) { return true; };
    app::Runner runner(std::move(buildList), options);
    int code = runner.run(script);
    if (code == app::Runner::kFailed && err.str().find("runtime error") != std::string::npos)
        report("the game raised an error", err.str());
    return 0;
}

// Frames the script would play at most: a fuzz input must stay a short run.
double framesOf(const app::Script& script) {
    double frameTime = 1.0 / 60, frames = 0;
    for (const app::Command& c : script.commands) {
        switch (c.op) {
        case app::Op::Fps: frameTime = 1.0 / c.number; break;
        case app::Op::Dt: frameTime = c.number; break;
        case app::Op::Frames: frames += c.count; break;
        case app::Op::Seconds: frames += c.number / frameTime + 1; break;
        case app::Op::Drag: frames += c.count + 2; break;
        default: frames += 2; break;
        }
    }
    return frames;
}

constexpr double kMaxFrames = 600;

} // namespace

int sceneLoader(const std::uint8_t* data, std::size_t size) {
    std::filesystem::path file = inputFile("scene.json", data, size);
    auto entries = engine::makeSceneEntries({{"Fuzzed", file}}, registry());
    static const app::Script script = app::parseScript("load 0\nframes 3\ntap 640 360\nframes 3\n", "fuzz.script");
    return play(script, std::move(entries));
}

int settingsLoader(const std::uint8_t* data, std::size_t size) {
    try {
        (void)game::loadGameSettings(inputFile("settings.json", data, size));
    } catch (const engine::ContentError&) {
    }
    return 0;
}

int catalogueLoader(const std::uint8_t* data, std::size_t size) {
    try {
        (void)game::loadLevels(inputFile("levels.json", data, size));
    } catch (const engine::ContentError&) {
    }
    return 0;
}

int scriptParser(const std::uint8_t* data, std::size_t size) {
    try {
        (void)app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
    } catch (const app::ScriptError&) {
    }
    return 0;
}

int scenePlay(const std::uint8_t* data, std::size_t size) {
    app::Script script;
    try {
        script = app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
    } catch (const app::ScriptError&) {
        return 0;
    }
    if (!(framesOf(script) <= kMaxFrames)) return 0;
    static const std::vector<engine::SceneEntry> content = app::contentBuildList(SLIDELOCK_CONTENT_DIR, registry());
    return play(script, content);
}

std::span<const Target> targets() {
    static const Target all[] = {
        {"scene", &sceneLoader},   {"settings", &settingsLoader}, {"catalogue", &catalogueLoader},
        {"script", &scriptParser}, {"play", &scenePlay},
    };
    return all;
}

} // namespace fuzzing
