// Plays a script on the shipped content through the headless runner, as a person would, and
// keeps what it printed and traced.
#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Backend.h"
#include "app/KeyboardControls.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptParser.h"
#include "engine/backend/sdl/SdlArtMasks.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/ShippedContent.h"

namespace testing_support {

struct Played {
    int code = -1;
    std::string out, err;
    engine::RecordingTrace trace;
    // Trace events `ev` whose `key` is `value`.
    std::size_t count(std::string_view ev, std::string_view key, std::string_view value) const {
        std::size_t n = 0;
        for (auto* e : trace.all(ev))
            if (auto* v = e->find(key); v && std::get<std::string>(*v) == value) ++n;
        return n;
    }
    std::size_t sounds(std::string_view path) const { return count("sound", "path", path); }
};

// The text of a script under tests/fixtures/FOLDER; a file that cannot be read is an error naming
// it, so a missing fixture never plays as an empty script.
inline std::string fixtureScript(std::string_view folder, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(SLIDELOCK_FIXTURE_DIR) / folder / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the fixture " + path.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// With a data folder the run keeps its store there, as `--data-dir` does, so a second run sees it.
inline Played playShipped(const std::string& script, const std::string& scriptName,
                          std::optional<std::string> dataDir = std::nullopt) {
    const app::GameSetup& content = shippedContent();
    content.registry().resetClassState();
    Played p;
    std::ostringstream out, err;
    app::RunnerOptions o;
    o.trace = &p.trace;
    o.dataDir = std::move(dataDir);
    o.registry = &content.registry(); // for class-wide fields (`class Prebacaj.shake`)
    // The parts answer where they are drawn, as in the game: the suite links the backend.
    o.art = &engine::sdl::SdlArtMasks::shared();
    o.out = &out;
    o.err = &err;
    app::useBackend(o);
    o.bindKeys = app::KeyboardControls::bindKeys;
    app::Runner runner(content.buildList(), o);
    p.code = runner.run(app::parseScript(script, scriptName));
    p.out = out.str();
    p.err = err.str();
    return p;
}

} // namespace testing_support
