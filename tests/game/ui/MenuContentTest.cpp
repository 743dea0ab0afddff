// The shipped menu scene as content: its managers carry the settings and the catalogue of the
// settings files, and its carousel holds every gun of the catalogue, each launching its own
// scene and named with its own menu picture.
#include <gtest/gtest.h>

#include <string>

#include "app/runner/ContentRoot.h"
#include "engine/content/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "game/core/GameContent.h"
#include "game/core/GameManager.h"
#include "game/ui/GunSelection.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestEngine.h"

namespace game {
namespace {

// Starts the shipped game on build index 0, the menu, with a new engine for every test. The
// content folder is kept beside it so that tests can read the same files directly and compare them
// with what the running scene carries.
struct ShippedMenu : ::testing::Test {
    testing_support::TestEngine t;
    std::filesystem::path content = app::contentRoot();

    ShippedMenu() { testing_support::startShipped(t.engine, {.scene = 0, .keys = false}); }
};

TEST_F(ShippedMenu, TheGameManagerCarriesTheSettingsFileAndTheCatalogue) {
    // Read afresh from the file, independently of the running menu, so a scene built from older
    // settings shows up as a difference.
    GameSettings file = loadGameSettings(content / "settings.json");
    const GameSettings& carried = GameManager::gameSettings();
    EXPECT_EQ(carried.gameIdOrbiAds(), file.gameIdOrbiAds());
    EXPECT_EQ(carried.rewardVideoAmount(), file.rewardVideoAmount());
    EXPECT_EQ(carried.rewardTimeAmount(), file.rewardTimeAmount());
    EXPECT_EQ(carried.rewardTimeInterval(), file.rewardTimeInterval());
    EXPECT_EQ(carried.freeBulletsAtStart(), file.freeBulletsAtStart());
    EXPECT_EQ(carried.packageIdentifier(), file.packageIdentifier());
    EXPECT_EQ(carried.privacyPolicyUrl(), file.privacyPolicyUrl());
    // The comparison above would also pass with both addresses empty, so the address itself has to
    // be there.
    EXPECT_FALSE(carried.privacyPolicyUrl().empty());
    auto levels = loadLevels(content / "levels.json", sceneNamesOf(content / "build.json")).levels();
    auto shipped = GameManager::GetAllLevels();
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(shipped.size(), levels.size()) << "rerun content/tools/make_ui_scene.py";
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(shipped[i].sceneName(), levels[i].sceneName());
}

// Follows each gun from the catalogue to its carousel entry at the same place, then to the scene
// its button launches and the picture named after that scene's file.
TEST_F(ShippedMenu, TheCarouselHoldsEveryCatalogueGunLaunchingItsOwnSceneByItsOwnPicture) {
    auto* scripts = t.engine.findByName("Menu Scripts");
    ASSERT_NE(scripts, nullptr);
    auto& carousel = *scripts->getComponent<GunSelection>();
    auto levels = loadLevels(content / "levels.json", sceneNamesOf(content / "build.json")).levels();
    auto files = engine::loadBuildList(content / "build.json");
    ASSERT_EQ(carousel.listOgGun.size(), levels.size());
    int shown = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].sceneName());
        engine::GameObject* gun = carousel.listOgGun[i].gun.get();
        ASSERT_NE(gun, nullptr);
        // Adds 1 for an active gun and 0 for a hidden one, so the total after the loop tells how
        // many pages the scene itself leaves on.
        shown += gun->activeSelf();
        auto* button = gun->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        // Exactly one call: a second would run on the same tap, and with none the reads of entry 0
        // below would be out of range.
        ASSERT_EQ(button->onClickCalls.size(), 1u);
        EXPECT_EQ(button->onClickCalls[0].method, "transfermyLoadLevel");
        // The number is looked up by scene name and not worked out from i, so the catalogue and
        // the build list need not share an order.
        EXPECT_EQ(button->onClickCalls[0].intArgument, t.engine.buildIndexOf(levels[i].sceneName()));
        // The picture is the carousel's to give as the page comes near (GunSelectionTest).
        ASSERT_NE(gun->getComponent<engine::Renderer>(), nullptr);
        // The same build index leads to the scene's file, whose stem names the picture: a scene
        // file x.json calls for menu/x.svg.
        const auto& file = files[static_cast<std::size_t>(t.engine.buildIndexOf(levels[i].sceneName()))].file;
        EXPECT_EQ(carousel.listOgGun[i].art, "menu/" + file.stem().string() + ".svg");
        // The menu does not read far-off pictures when it starts, so a missing file would go
        // unnoticed unless it is looked for here.
        EXPECT_TRUE(std::filesystem::is_regular_file(content / "art" / carousel.listOgGun[i].art)) << carousel.listOgGun[i].art;
    }
    EXPECT_EQ(shown, 1) << "one gun at a time";
}

// A platform that cannot end the app (a web page) shows no QUIT and leaves the back key to the
// browser; the desktop keeps both.
TEST(ShippedMenuQuit, QuitIsOfferedAndTheBackKeyQuitsOnlyWhereTheAppCanQuit) {
    for (bool canQuit : {true, false}) {
        SCOPED_TRACE(canQuit ? "a desktop" : "a web page");
        // Class-wide state outlives an engine, so without this the second round would begin with
        // what the first one left.
        testing_support::shippedContent().registry().resetClassState();
        testing_support::TestEngine t;
        // Set before the menu is loaded, so its first frames already run under this setting.
        t.services.app.setCanQuit(canQuit);
        testing_support::startShipped(t.engine);
        t.engine.loadSceneNow(0);
        t.frames(2);
        engine::GameObject* quit = t.engine.findByPath("Canvas/Quit");
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ(quit->activeInHierarchy(), canQuit);
        // Play must show in both rounds; otherwise a canvas hidden as a whole would pass for a
        // hidden QUIT.
        EXPECT_TRUE(t.engine.findByPath("Canvas/Play")->activeInHierarchy());
        // Press and release are queued with a frame between them, so that the menu gets a frame in
        // which the key is down.
        t.engine.input().queueKey("escape", true);
        t.frames(1);
        t.engine.input().queueKey("escape", false);
        t.frames(1);
        EXPECT_EQ(t.services.app.quitRequested(), canQuit);
    }
}

} // namespace
} // namespace game
