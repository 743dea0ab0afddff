// The engine's layers: every include of an engine file stays within its own module and the
// modules the build declares below it, read from the table the build itself uses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/IncludeLayers.h"

namespace {

namespace fs = std::filesystem;
using testing_support::engineRules;
using testing_support::joinedLines;
using testing_support::LayerTable;
using testing_support::layerViolations;
using testing_support::parseLayerTable;

TEST(EngineLayers, EveryEngineIncludeStaysWithinTheModulesItsLayerMayUse) {
    std::ifstream in(SLIDELOCK_LAYERS_FILE);
    ASSERT_TRUE(in) << "no layer table at " << SLIDELOCK_LAYERS_FILE;
    const LayerTable table = parseLayerTable(in);
    // Guards against a table that was misread: with its modules missing, the check below would not
    // be testing the layers the build declares. `backend/sdl` also shows that a module name may
    // hold a slash.
    ASSERT_TRUE(table.contains("core") && table.contains("loop") && table.contains("backend/sdl"));
    const auto violations = layerViolations(SLIDELOCK_SOURCE_DIR, engineRules(table));
    EXPECT_TRUE(violations.empty()) << joinedLines(violations);
}

// Builds a small source tree in a temporary folder, with a layer table of its own, so that the
// checker's reports can be tested without touching the real sources.
class EngineLayerCheck : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. The remove_all after it clears what an earlier process with the same id may
        // have left.
        root_ = fs::temp_directory_path() / ("slidelock-layers-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // Each line names a module and, after the colon, the modules it may include; core may
        // include none but itself.
        std::istringstream t("core: \nscene: core\nloop: core scene\nbackend/sdl: core scene loop\n");
        table_ = parseLayerTable(t);
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root_ / name).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // check() reads the tree.
        std::ofstream(root_ / name) << text;
    }
    std::vector<std::string> check() { return layerViolations(root_, engineRules(table_)); }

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
    write("engine/scene/Scene.h", "#include \"engine/scene/Other.h\"\n#include \"engine/core/Vector.h\"\n");
    // SDL is allowed here because the file lies in backend/sdl; the same include from scene is
    // reported in the next test.
    write("engine/backend/sdl/Window.cpp", "#include <SDL.h>\n#include \"engine/loop/Engine.h\"\n");
    EXPECT_EQ(check(), std::vector<std::string>{});
}

TEST_F(EngineLayerCheck, ReportsUndeclaredModulesTheGameAndSdlOutsideItsBackend) {
    write("engine/extra/Thing.cpp", "#pragma once\n");
    write("engine/scene/A.cpp", "#include \"engine/extra/Thing.h\"\n#include \"game/weapon/Gun.h\"\n#include <SDL.h>\n");
    // The vectors are compared in order: by file, then by line. The undeclared module shows up
    // twice, once for its own file, which has no includes and so no line number, and once for the
    // file that includes it.
    EXPECT_EQ(check(),
              (std::vector<std::string>{
                  "engine/extra/Thing.cpp: in no declared engine module",
                  "engine/scene/A.cpp:1 includes engine/extra/Thing.h: in no declared engine module",
                  "engine/scene/A.cpp:2 includes game/weapon/Gun.h: the engine includes nothing of the game or the program",
                  "engine/scene/A.cpp:3 includes SDL.h: only backend/sdl includes SDL",
              }));
}

} // namespace
