#include "tests/fuzz/FuzzHarness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Backend.h"
#include "app/GameSetup.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ScriptParser.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/ContentError.h"
#include "game/core/GameContent.h"

namespace fuzzing {

namespace {

// The loaders read files: each input goes to a file in a folder of this process's own, removed
// with the input (the suite replays in child processes, each with a folder of its own).
class InputFile {
public:
    InputFile(std::string_view name, const std::uint8_t* data, std::size_t size)
        : folder_(std::filesystem::temp_directory_path() / ("slidelock-fuzz-" + std::to_string(::getpid()))),
          file_(folder_ / name) {
        std::filesystem::create_directories(folder_);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a loader opens the path.
        std::ofstream(file_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ~InputFile() {
        // The error_code form reports failure without throwing. This destructor also runs while a
        // ContentError unwinds, when a second exception would end the process.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::filesystem::path& path() const { return file_; }

private:
    // folder_ must stay declared before file_, which is built from it.
    std::filesystem::path folder_, file_;
};

// The game's types and the shipped build list, read once for the process.
const app::GameSetup& shipped() {
    static const app::GameSetup content(SLIDELOCK_CONTENT_DIR);
    return content;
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
    app::useBackend(options);
    app::Runner runner(std::move(buildList), options);
    int code = runner.run(script);
    if (code == app::Runner::kFailed && err.str().find("runtime error") != std::string::npos)
        report("the game raised an error", err.str());
    return 0;
}

// Frames the script would play at most: a fuzz input must stay a short run.
double framesOf(const app::Script& script) {
    // frameTime carries over from line to line: after "fps 30", "seconds 2" counts 2 / (1/30) + 1
    // = 61 frames.
    double frameTime = 1.0 / 60, frames = 0;
    for (const app::ScriptCommand& line : script.commands) {
        const app::Command& c = line.command;
        if (const auto* fps = std::get_if<app::FpsCommand>(&c)) frameTime = 1.0 / fps->fps;
        else if (const auto* dt = std::get_if<app::DtCommand>(&c)) frameTime = dt->seconds;
        else if (const auto* n = std::get_if<app::FramesCommand>(&c)) frames += n->count;
        else if (const auto* s = std::get_if<app::SecondsCommand>(&c)) frames += s->seconds / frameTime + 1;
        else if (const auto* drag = std::get_if<app::DragCommand>(&c)) frames += drag->steps + 2;
        else frames += 2;
    }
    return frames;
}

// Ten seconds of play at 60 frames a second.
constexpr double kMaxFrames = 600;

} // namespace

int sceneLoader(const std::uint8_t* data, std::size_t size) {
    InputFile file("scene.json", data, size);
    auto entries = engine::makeSceneEntries({{"Fuzzed", file.path()}}, shipped().registry());
    static const app::Script script = app::parseScript("load 0\nframes 3\ntap 640 360\nframes 3\n", "fuzz.script");
    return play(script, std::move(entries));
}

int settingsLoader(const std::uint8_t* data, std::size_t size) {
    try {
        // Built inside the try, so the folder is gone before the handler runs. A filesystem error
        // from making it is no ContentError and is not swallowed.
        InputFile file("settings.json", data, size);
        (void)game::loadGameSettings(file.path());
    } catch (const engine::ContentError&) {}
    return 0;
}

int catalogueLoader(const std::uint8_t* data, std::size_t size) {
    // Checked against the shipped build list, as the game checks the catalogue it loads.
    static const std::vector<std::string> scenes =
        game::sceneNamesOf(std::filesystem::path(SLIDELOCK_CONTENT_DIR) / "build.json");
    try {
        InputFile file("levels.json", data, size);
        (void)game::loadLevels(file.path(), scenes);
    } catch (const engine::ContentError&) {}
    return 0;
}

int scriptParser(const std::uint8_t* data, std::size_t size) {
    try {
        (void)app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
    } catch (const app::ScriptError&) {}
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
    return play(script, shipped().buildList());
}

std::span<const Target> targets() {
    // Static, because the returned span only points at the array.
    static const Target all[] = {
        {"scene", &sceneLoader},   {"settings", &settingsLoader}, {"catalogue", &catalogueLoader},
        {"script", &scriptParser}, {"play", &scenePlay},
    };
    return all;
}

} // namespace fuzzing
