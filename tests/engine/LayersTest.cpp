// The engine's layers: every include of an engine file stays within its own module and the
// modules the build declares below it, read from the table the build itself uses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "render: core scene physics" -> render may use core, scene and physics.
using LayerTable = std::map<std::string, std::set<std::string>>;

// Reads one module a line, split at the first colon. Lines without a colon, such as blank ones,
// are skipped.
LayerTable parseLayerTable(std::istream& in) {
    LayerTable table;
    std::string line;
    while (std::getline(in, line)) {
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Indexing creates the entry even when nothing follows the colon. A module with no
        // dependencies, like core in the fixture, must still count as declared, or its files would
        // be reported as belonging nowhere. A module listed twice gathers both lists.
        std::set<std::string>& allowed = table[line.substr(0, colon)];
        std::istringstream deps(line.substr(colon + 1));
        for (std::string d; deps >> d;) allowed.insert(d);
    }
    return table;
}

// The module a path under engine/ belongs to: the longest declared folder it lies in.
std::string moduleOf(const LayerTable& table, const std::string& pathInEngine) {
    std::string best;
    // The added slash keeps core from claiming a folder such as corelib. The longest match wins,
    // so with both backend and backend/sdl declared, backend/sdl/Window.cpp belongs to the latter.
    // A file directly under engine/ matches nothing and yields the empty string.
    for (const auto& [module, allowed] : table)
        if (pathInEngine.rfind(module + "/", 0) == 0 && module.size() > best.size()) best = module;
    return best;
}

// One line per include that runs against the table, naming the file and the include.
std::vector<std::string> layerViolations(const fs::path& root, const LayerTable& table) {
    // Group 1 is the opening quote or bracket, which decides the rules that apply, and group 2 is
    // the path. The anchor at the line start skips includes behind a // comment.
    static const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    std::vector<std::string> out;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "engine"))
        if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes the report the same on each run, which
    // the tests below need because they compare whole lists.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, root).generic_string();
        const std::string module = moduleOf(table, name.substr(std::string("engine/").size()));
        // Such a file has no list of allowed modules to check against, so it gets this one line
        // and its includes are not read. Going on would make table.at throw.
        if (module.empty()) {
            out.push_back(name + ": in no declared engine module");
            continue;
        }
        const std::set<std::string>& allowed = table.at(module);
        std::ifstream in(file);
        std::string line;
        for (int lineNo = 1; std::getline(in, line); ++lineNo) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            const std::string where = name + ":" + std::to_string(lineNo) + " includes " + target;
            if (m[1] == "<") {
                // The prefix catches SDL.h as well as names like SDL_image.h. Other bracketed
                // includes are outside the table and pass.
                if (target.rfind("SDL", 0) == 0 && module != "backend/sdl")
                    out.push_back(where + ": only backend/sdl includes SDL");
                continue;
            }
            if (target.rfind("game/", 0) == 0 || target.rfind("app/", 0) == 0) {
                out.push_back(where + ": the engine includes nothing of the game or the program");
                continue;
            }
            // Quoted paths that do not start with engine/, such as a bare file name, are not
            // judged.
            if (target.rfind("engine/", 0) != 0) continue;
            const std::string used = moduleOf(table, target.substr(std::string("engine/").size()));
            // Permission is not transitive: if loop listed only scene, and scene listed core, loop
            // including core would still be reported. A module may use itself without listing it.
            if (used.empty()) out.push_back(where + ": in no declared engine module");
            else if (used != module && !allowed.contains(used))
                out.push_back(where + ": " + module + " is not declared to use " + used);
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(EngineLayers, EveryEngineIncludeStaysWithinTheModulesItsLayerMayUse) {
    std::ifstream in(SLIDELOCK_LAYERS_FILE);
    ASSERT_TRUE(in) << "no layer table at " << SLIDELOCK_LAYERS_FILE;
    const LayerTable table = parseLayerTable(in);
    // Stops here when the table was misread, rather than reporting file after file as undeclared.
    // The SDL rule also depends on the exact name backend/sdl.
    ASSERT_TRUE(table.contains("core") && table.contains("loop") && table.contains("backend/sdl"));
    const auto violations = layerViolations(SLIDELOCK_SOURCE_DIR, table);
    EXPECT_TRUE(violations.empty()) << joined(violations);
}

// Runs the same check on a small source tree written to a temporary folder, with a table of its
// own, so the expected reports do not depend on the real engine.
class EngineLayerCheck : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // The removal that follows clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("slidelock-layers-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        std::istringstream t("core: \nscene: core\nloop: core scene\nbackend/sdl: core scene loop\n");
        table_ = parseLayerTable(t);
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& name, const std::string& text) {
        // An ofstream does not create folders, so they come first. The stream is a temporary that
        // closes at the end of its statement, so check() reads the complete text.
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << text;
    }
    std::vector<std::string> check() { return layerViolations(root_, table_); }

    fs::path root_;
    LayerTable table_;
};

TEST_F(EngineLayerCheck, ReportsAModuleIncludingOneAboveItByFileLineAndInclude) {
    write("engine/core/Vector.h", "#pragma once\n");
    write("engine/loop/Engine.h", "#include \"engine/scene/Scene.h\"\n");
    write("engine/scene/Scene.h", "#pragma once\n#include \"engine/core/Vector.h\"\n");
    write("engine/scene/Scene.cpp", "#include \"engine/scene/Scene.h\"\n\n#include \"engine/loop/Engine.h\"\n");
    EXPECT_EQ(check(), std::vector<std::string>{
                           "engine/scene/Scene.cpp:3 includes engine/loop/Engine.h: scene is not declared to use loop"});
}

TEST_F(EngineLayerCheck, AcceptsIncludesOfTheOwnModuleAndOfDeclaredOnesBelow) {
    write("engine/core/Vector.h", "#pragma once\n#include <vector>\n");
    // Other.h is never written: the check judges an include by its path alone and does not open
    // the target.
    write("engine/scene/Scene.h", "#include \"engine/scene/Other.h\"\n#include \"engine/core/Vector.h\"\n");
    write("engine/backend/sdl/Window.cpp", "#include <SDL.h>\n#include \"engine/loop/Engine.h\"\n");
    EXPECT_EQ(check(), std::vector<std::string>{});
}

TEST_F(EngineLayerCheck, ReportsUndeclaredModulesTheGameAndSdlOutsideItsBackend) {
    write("engine/extra/Thing.cpp", "#pragma once\n");
    write("engine/scene/A.cpp", "#include \"engine/extra/Thing.h\"\n#include \"game/weapon/Gun.h\"\n#include <SDL.h>\n");
    // The undeclared folder shows up twice, once for its own file and once for the include that
    // points into it. Files come in path order and includes in line order.
    EXPECT_EQ(check(),
              (std::vector<std::string>{
                  "engine/extra/Thing.cpp: in no declared engine module",
                  "engine/scene/A.cpp:1 includes engine/extra/Thing.h: in no declared engine module",
                  "engine/scene/A.cpp:2 includes game/weapon/Gun.h: the engine includes nothing of the game or the program",
                  "engine/scene/A.cpp:3 includes SDL.h: only backend/sdl includes SDL",
              }));
}

} // namespace
