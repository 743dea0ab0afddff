// The program's layers: the headless runner at the bottom, the program (command line, window,
// backend loader, sound tool) over it, and the web page's program over both; the runner needs
// nothing of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/IncludeLayers.h"

namespace {

using testing_support::appRules;
using testing_support::joinedLines;
using testing_support::layerViolations;
using testing_support::readLayerTable;
using testing_support::ScratchTree;

TEST(AppLayers, EveryProgramIncludeStaysWithinTheFoldersItsLayerMayUse) {
    const auto table = readLayerTable(SLIDELOCK_APP_LAYERS_FILE);
    ASSERT_TRUE(table.contains("runner") && table.contains(".")) << "no program layer table at " << SLIDELOCK_APP_LAYERS_FILE;
    EXPECT_FALSE(table.at("runner").contains(".")) << "the runner is below the program";
    const auto violations = layerViolations(SLIDELOCK_SOURCE_DIR, appRules(table));
    EXPECT_TRUE(violations.empty()) << joinedLines(violations);
}

TEST(AppLayers, TheCheckReportsTheRunnerIncludingTheProgramsBackendLoader) {
    ScratchTree tree("slidelock-app-layers");
    tree.write("app/Backend.h", "#pragma once\n#include \"engine/backend/sdl/SdlBackend.h\"\n");
    tree.write("app/CommandLine.cpp", "#include \"app/Backend.h\"\n#include \"app/runner/Runner.h\"\n");
    tree.write("app/runner/Runner.h", "#pragma once\n#include \"game/GameRegistry.h\"\n");
    tree.write("app/runner/Session.cpp", "#include \"app/runner/Runner.h\"\n\n#include \"app/Backend.h\"\n");
    tree.write("app/web/WebMain.cpp", "#include \"app/GameSetup.h\"\n#include \"app/runner/Runner.h\"\n");
    EXPECT_EQ(layerViolations(tree.root(), appRules(readLayerTable(SLIDELOCK_APP_LAYERS_FILE))),
              std::vector<std::string>{"app/runner/Session.cpp:3 includes app/Backend.h: runner is not declared to use app"});
}

} // namespace
