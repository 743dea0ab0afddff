// The headless runner: plays a parsed script against the real engine and game code with no
// window and no sound, at a fixed frame time, and answers with the run's exit code.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/Script.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Trace.h"
#include "engine/loop/Engine.h"

namespace engine {
class ArtRasteriser;
class FrameCapture;
} // namespace engine

namespace app {

// Writes the engine's frame to a PNG file; false with `error` saying why.
using ScreenshotWriter = std::function<bool(engine::Engine& engine, const std::string& file, std::string& error)>;

struct RunnerOptions {
    // Unset: the run has a fresh, empty store in memory of its own. Set: the SQLite store in
    // the folder that engine::resolveDataFolder makes of it.
    std::optional<std::string> dataDir;
    // Receives the trace; null for none. Must outlive run().
    engine::TraceSink* trace = nullptr;
    // Writes every screenshot when set.
    ScreenshotWriter screenshot;
    // What the runner leaves to the program, which fills these from its backend
    // (app::useBackend). findScreenshot is asked for a writer at a screenshot when `screenshot`
    // is unset; with none (unset, or an empty answer with `error` saying why) the command says
    // so and writes nothing. `art` rasterises the parts' pictures for the colliders shaped by
    // art (null: the parts stand for the boxes of their pictures); `capture` draws the frames
    // the screen recorder keeps (null: none). Both must outlive run().
    std::function<ScreenshotWriter(std::string& error)> findScreenshot;
    engine::ArtRasteriser* art = nullptr;
    engine::FrameCapture* capture = nullptr;
    // Binds the keyboard's stand-ins for the HUD's controls, with the keys the store names, as
    // the window does (the program gives KeyboardControls::bindKeys); null: keys press no control.
    std::function<void(engine::Engine&)> bindKeys;
    // What `print` shows goes to out (default standard output); messages and the game's log
    // lines go to err (default standard error). Both must outlive run().
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    // The component types whose class-wide fields `class Type.field` reaches; null: none. Must
    // outlive run().
    const engine::ComponentRegistry* registry = nullptr;
};

// What a run did, for the line the program prints at its end.
struct RunSummary {
    int commands = 0; // commands that ran
    std::uint64_t frames = 0;
    double seconds = 0; // game time
    int sceneLoads = 0;
    std::vector<std::string> scenes; // the name of each scene loaded, in order
};

class Runner {
public:
    static constexpr int kRanToEnd = 0;
    // An expect did not hold, or game code raised an error.
    static constexpr int kFailed = 1;
    // The script is bad: a command names a scene, object, component or field that is not
    // there, a value does not fit its field, or the content it loads is bad.
    static constexpr int kBadScript = 2;

    // The build list gives the scenes `load` names, by index or name.
    Runner(std::vector<engine::SceneEntry> buildList, RunnerOptions options);

    // Runs the script from its first command, with a new engine, store and services each time.
    // Before anything runs, every `load` is checked against the build list. Returns kRanToEnd,
    // kFailed or kBadScript; the reason is on err, naming the script's line.
    int run(const Script& script);

    const RunSummary& summary() const { return summary_; }

private:
    std::vector<engine::SceneEntry> buildList_;
    RunnerOptions options_;
    RunSummary summary_;
};

} // namespace app
