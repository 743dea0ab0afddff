// Guards the content that ships: the build list and every scene in it load with the game's
// registry, and the settings and catalogue hold what the game expects.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "engine/content/SceneLoader.h"
#include "engine/core/ContentError.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Text.h"
#include "game/core/GameContent.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestEngine.h"

namespace {

const std::filesystem::path kContent = SLIDELOCK_CONTENT_DIR;

// Each scene gets its place in the list as its build index and is then filled from its file, so
// whatever the loader refuses shows up as a ContentError.
TEST(ShippedContent, EverySceneOfTheBuildListLoadsWithTheGamesRegistry) {
    testing_support::TestEngine t;
    const app::GameSetup& content = testing_support::shippedContent();
    const engine::ComponentRegistry& registry = content.registry();

    const auto& list = content.files();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].name, "Menu");
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].name);
        engine::Scene scene(list[i].name, static_cast<int>(i));
        try {
            engine::loadSceneFile(list[i].file, scene, registry);
        } catch (const engine::ContentError& e) {
            // A scene that fails to load is reported with the loader's message and skipped, so one
            // run can name several broken scenes.
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_FALSE(scene.roots().empty());
        engine::GameObject* camera = scene.findWithTag("MainCamera");
        // Ends the test, unlike a failed load, because the next line calls through the pointer.
        // Scenes later in the list then go unchecked.
        ASSERT_NE(camera, nullptr) << "every scene needs a main camera";
        EXPECT_NE(camera->getComponent<engine::Camera>(), nullptr);
    }
}

TEST(ShippedContent, TheMenuHasItsTitle) {
    testing_support::TestEngine t;
    const app::GameSetup& content = testing_support::shippedContent();
    const engine::ComponentRegistry& registry = content.registry();

    engine::Scene menu("Menu", 0);
    engine::loadSceneFile(kContent / "scenes/menu.json", menu, registry);
    // The path is made of object names, so renaming the canvas or the title fails here just as
    // removing them would.
    engine::GameObject* title = menu.findByPath("Canvas/title");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getComponent<engine::Text>(), nullptr);
    EXPECT_EQ(title->getComponent<engine::Text>()->text(), "SLIDELOCK");
}

// What a player gets is the menu and the guns of the catalogue, in its order: test scenes live
// with the tests.
TEST(ShippedContent, TheBuildListHoldsTheMenuThenEveryGunOfTheCatalogueAndNothingElse) {
    testing_support::TestEngine t;
    const app::GameSetup& content = testing_support::shippedContent();
    const engine::ComponentRegistry& registry = content.registry();

    // The menu is no level of the catalogue, so it is put in by hand, and the guns follow in
    // catalogue order: Menu, AK-47, Pistol and so on.
    std::vector<std::string> expected = {"Menu"};
    for (const game::Level& l : game::loadLevels(kContent / "levels.json", game::sceneNamesOf(kContent / "build.json")).levels())
        expected.push_back(l.sceneName());
    std::vector<std::string> names;
    const auto& list = content.files();
    for (const auto& e : list) names.push_back(e.name);
    // Comparing whole vectors checks order and length too: a leftover test scene, a missing gun or
    // two swapped guns each fail.
    EXPECT_EQ(names, expected);
    // Starts at 1 to pass over the menu. A ContentError is not caught in this loop, so the first
    // gun scene that fails to load ends the test.
    for (std::size_t i = 1; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].name);
        engine::Scene scene(list[i].name, static_cast<int>(i));
        engine::loadSceneFile(list[i].file, scene, registry);
        engine::GameObject* trigger = scene.findWithTag("tr");
        ASSERT_NE(trigger, nullptr) << "a gun scene has its trigger";
        EXPECT_NE(trigger->getComponent<game::Prebacaj>(), nullptr);
    }
}

// The literals repeat what settings.json holds, so a deliberate change to one of these values has
// to be made here as well.
TEST(ShippedContent, SettingsAndCatalogueHoldTheGamesValues) {
    game::GameSettings s = game::loadGameSettings(kContent / "settings.json");
    EXPECT_EQ(s.freeBulletsAtStart(), 500);
    EXPECT_EQ(s.rewardVideoAmount(), 150);
    EXPECT_EQ(s.rewardTimeAmount(), 100);
    EXPECT_EQ(s.rewardTimeInterval(), 24);
    EXPECT_EQ(s.gameIdOrbiAds(), "3416725");

    game::LevelScriptable levels = game::loadLevels(kContent / "levels.json", game::sceneNamesOf(kContent / "build.json"));
    std::vector<std::string> names;
    for (const game::Level& l : levels.levels()) names.push_back(l.sceneName());
    std::vector<std::string> built = game::sceneNamesOf(kContent / "build.json");
    built.erase(built.begin());
    // Pins the first eight guns by name and order. A ninth added at the end does not disturb this
    // check, but the next one then requires it in the build list too.
    EXPECT_EQ(
        std::vector<std::string>(names.begin(), names.begin() + 8),
        (std::vector<std::string>{"AK-47", "Pistol", "AR-15", "Shotgun", "Pump Shotgun", "Revolver", "Striker Pistol", "SMG"}));
    EXPECT_EQ(names, built);
    // Level numbers must run from 1 without a gap: with eight guns numbered 1 to 7 and 9,
    // GetLevel(8) gives null and the test stops.
    for (int n = 1; n <= static_cast<int>(names.size()); ++n) ASSERT_NE(levels.GetLevel(n), nullptr) << n;
    // Every gun of the catalogue has its scene in the build list, menu first.
    auto list = engine::loadBuildList(kContent / "build.json");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().name, "Menu");
    for (const std::string& n : names)
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](auto& e) { return e.name == n; })) << n;
}

} // namespace
