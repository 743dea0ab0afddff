// The game's layers: core at the bottom, the device layer over it, the menu's ui and the ads
// side by side over core, the weapon parts over the device layer and the HUD over the weapon;
// every include of a game file stays within them, and nothing in the game includes the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/IncludeLayers.h"

namespace {

using testing_support::gameRules;
using testing_support::joinedLines;
using testing_support::layerViolations;
using testing_support::readLayerTable;
using testing_support::ScratchTree;

// The table itself is checked before the sources, because the scan takes its rules from that table
// and would accept whatever a loosened table allows.
TEST(GameLayers, EveryGameIncludeStaysWithinTheFoldersItsLayerMayUse) {
    const auto table = readLayerTable(SLIDELOCK_GAME_LAYERS_FILE);
    // Fatal, since the lookups with at() below need these entries to exist.
    ASSERT_TRUE(table.contains("core") && table.contains("ui") && table.contains("ads") && table.contains("."))
        << "no game layer table at " << SLIDELOCK_GAME_LAYERS_FILE;
    // Checked both ways: an entry in either direction would let one of the two depend on the other
    // and still leave the scan below with nothing to report.
    EXPECT_FALSE(table.at("ui").contains("ads") || table.at("ads").contains("ui")) << "ui and ads stand side by side";
    EXPECT_FALSE(table.at("core").contains("ui")) << "core is below the ui";
    const auto violations = layerViolations(SLIDELOCK_SOURCE_DIR, gameRules(table));
    EXPECT_TRUE(violations.empty()) << joinedLines(violations);
}

// Runs the shipped layer table over a small made-up tree, so a change to what a layer may use can
// change the list expected here too.
TEST(GameLayers, TheCheckReportsEachIncludeThatRunsAgainstTheOrder) {
    ScratchTree tree("slidelock-game-layers");
    // The first include stays inside core and passes; only the second is reported, hence the :2 in
    // its line.
    tree.write("game/core/StartSceneCS.cpp", "#include \"game/core/GameServices.h\"\n#include \"game/ui/SharedUIManager.h\"\n");
    tree.write("game/core/GameServices.h", "#pragma once\n#include \"engine/scene/SceneHost.h\"\n");
    tree.write("game/ui/GunSelection.cpp", "#include \"game/core/GameServices.h\"\n#include \"game/ads/AdsManager.h\"\n");
    tree.write("game/ui/SharedUIManager.h", "#pragma once\n");
    tree.write("game/ads/AdsManager.h", "#pragma once\n#include \"game/ui/SharedUIManager.h\"\n");
    // Three breaches of different rules in one file, each reported on its own line. The included
    // files are not written to the tree, so an include is judged by its path alone.
    tree.write("game/weapon/Prebacaj.cpp", "#include \"app/Backend.h\"\n#include <SDL.h>\n#include \"game/GameRegistry.h\"\n");
    // Allowed uses, which must add nothing to the list.
    tree.write("game/hud/MenuScript.cpp", "#include \"game/weapon/Prebacaj.h\"\n#include \"game/core/GameServices.h\"\n");
    // Reported for its folder alone, without a line number, though it includes nothing.
    tree.write("game/extra/Thing.cpp", "\n");
    tree.write("game/GameRegistry.cpp", "#include \"game/hud/MenuScript.h\"\n#include \"game/ads/AdsManager.h\"\n");
    // The whole list is compared in order, by path and then line rather than as written above, so
    // a missed breach and a false report both fail.
    EXPECT_EQ(layerViolations(tree.root(), gameRules(readLayerTable(SLIDELOCK_GAME_LAYERS_FILE))),
              (std::vector<std::string>{
                  "game/ads/AdsManager.h:2 includes game/ui/SharedUIManager.h: ads is not declared to use ui",
                  "game/core/StartSceneCS.cpp:2 includes game/ui/SharedUIManager.h: core is not declared to use ui",
                  "game/extra/Thing.cpp: in no declared game module",
                  "game/ui/GunSelection.cpp:2 includes game/ads/AdsManager.h: ui is not declared to use ads",
                  "game/weapon/Prebacaj.cpp:1 includes app/Backend.h: the game includes nothing of the program",
                  "game/weapon/Prebacaj.cpp:2 includes SDL.h: only backend/sdl includes SDL",
                  "game/weapon/Prebacaj.cpp:3 includes game/GameRegistry.h: weapon is not declared to use game",
              }));
}

} // namespace
