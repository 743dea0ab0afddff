/*
 * Checks the game's settings and level catalogue, from plain objects in memory up to a menu scene
 * that pulls both in from disk. The first tests pin constructor order, equality, lookup and the
 * handling of repeated level numbers. A table of faulty JSON texts then goes straight to the two
 * file loaders, and the error messages are compared. The last tests share a temporary content
 * folder and load its menu, so the same errors are seen again with the scene, object and field
 * named in front. That folder has to be fully written before anything is loaded from it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/content/RecordFile.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/ContentError.h"
#include "engine/scene/Scene.h"
#include "game/core/GameContent.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Level.h"
#include "game/core/LevelScriptable.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestEngine.h"

using namespace game;

namespace {

// Compares getter by getter without stopping at the first difference. A setting added to
// GameSettings needs a line here too, or CopyFrom could leave it out and the tests would still
// pass.
void expectSame(const GameSettings& a, const GameSettings& b) {
    EXPECT_EQ(a.adMobRewardID(), b.adMobRewardID());
    EXPECT_EQ(a.adMobBannerID(), b.adMobBannerID());
    EXPECT_EQ(a.adMobInterstitialID(), b.adMobInterstitialID());
    EXPECT_EQ(a.gameIdOrbiAds(), b.gameIdOrbiAds());
    EXPECT_EQ(a.gameIdOrbiAdsiOS(), b.gameIdOrbiAdsiOS());
    EXPECT_EQ(a.rewardVideoAmount(), b.rewardVideoAmount());
    EXPECT_EQ(a.rewardTimeAmount(), b.rewardTimeAmount());
    EXPECT_EQ(a.rewardTimeInterval(), b.rewardTimeInterval());
    EXPECT_EQ(a.freeBulletsAtStart(), b.freeBulletsAtStart());
    EXPECT_EQ(a.maxBulletsToAllowReward(), b.maxBulletsToAllowReward());
}

TEST(GameSettings, TheTenArgumentConstructorTakesTheIntegersInItsOwnOrder) {
    // Five different integers make a swapped pair visible: the 2 has to come back from
    // freeBulletsAtStart and the 4 from rewardTimeAmount, although both are plain ints the
    // compiler would accept in either place.
    GameSettings s("reward", "banner", "interstitial", "game", "gameIos", 1, 2, 3, 4, 5);
    EXPECT_EQ(s.adMobRewardID(), "reward");
    EXPECT_EQ(s.adMobBannerID(), "banner");
    EXPECT_EQ(s.adMobInterstitialID(), "interstitial");
    EXPECT_EQ(s.gameIdOrbiAds(), "game");
    EXPECT_EQ(s.gameIdOrbiAdsiOS(), "gameIos");
    EXPECT_EQ(s.rewardVideoAmount(), 1);
    EXPECT_EQ(s.freeBulletsAtStart(), 2);
    EXPECT_EQ(s.maxBulletsToAllowReward(), 3);
    EXPECT_EQ(s.rewardTimeAmount(), 4);
    EXPECT_EQ(s.rewardTimeInterval(), 5);

    GameSettings empty;
    // Shows that a default object starts out blank and so differs from s, which makes the match
    // after CopyFrom proof that the values were copied.
    expectSame(empty, GameSettings("", "", "", "", "", 0, 0, 0, 0, 0));
    empty.CopyFrom(s);
    expectSame(empty, s);
}

TEST(Level, LevelsAreEqualByNumberAndHashToTheNumberPlusOneHundred) {
    // a and b share the number 2 and nothing else, while a and c differ in the number alone.
    // Equality therefore ignores bullets and scene name, and the set below keeps two of the three.
    Level a(2, 10, "Pistol"), b(2, 99, "Other"), c(3, 10, "Pistol");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.hashCode(), 102);
    EXPECT_EQ(Level().hashCode(), 100);
    EXPECT_EQ(Level(-100, 0, "").hashCode(), 0);
    std::unordered_set<Level> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);

    Level d;
    EXPECT_EQ(d.lvlNo(), 0);
    // The default is 30 and not 0. An entry in a catalogue file that gives no bullet count ends up
    // with the same 30, as the AR-15 entry further down shows.
    EXPECT_EQ(d.minBullets(), 30);
    EXPECT_EQ(d.sceneName(), "");
}

TEST(LevelScriptable, LooksUpLevelsByNumberAndGivesCopiesOfTheList) {
    // Numbers 1 and 4 show that lookup goes by level number and not by position: 4 is found in a
    // list of two, and 2 gives null.
    LevelScriptable cat({Level(1, 30, "AK-47"), Level(4, 12, "Shotgun")});
    ASSERT_NE(cat.GetLevel(4), nullptr);
    EXPECT_EQ(cat.GetLevel(4)->sceneName(), "Shotgun");
    EXPECT_EQ(cat.GetLevel(2), nullptr);
    EXPECT_EQ(cat.levelDictionary().size(), 2u);

    auto copy = cat.levels();
    copy.clear();
    EXPECT_EQ(cat.levels().size(), 2u);
    EXPECT_EQ(cat.levels()[1].sceneName(), "Shotgun");
}

TEST(LevelScriptable, ARepeatedNumberKeepsTheFirstEntryAndIsReported) {
    // Has to exist before the catalogue meets the repeated number, because the report is counted
    // in this engine's log.
    testing_support::TestEngine t;
    LevelScriptable cat({Level(1, 30, "first"), Level(2, 30, "two"), Level(1, 30, "second")});
    EXPECT_EQ(cat.GetLevel(1)->sceneName(), "first");
    EXPECT_EQ(cat.repeatedLevelNumbers(), std::vector<int>{1});
    ASSERT_EQ(t.services.log.lines().size(), 1u);
    EXPECT_NE(t.services.log.lines()[0].find("level number 1"), std::string::npos);
}

TEST(LevelScriptable, AnEmptyIndexIsBuiltAgainOnTheNextAccess) {
    engine::testing::TempFolder dir;
    auto file = dir / "levels.json";
    std::ofstream(file) << R"({ "_levelList": [ { "_lvlNo": 3, "_sceneName": "AR-15" } ] })";

    LevelScriptable cat;
    // These two lookups make the catalogue build its index while the list is still empty. If that
    // empty index were kept as final, level 3 would stay null after the file is loaded.
    EXPECT_TRUE(cat.levelDictionary().empty());
    EXPECT_EQ(cat.GetLevel(3), nullptr);
    engine::loadRecordFile(file, cat); // the list fills after the index was built empty
    ASSERT_NE(cat.GetLevel(3), nullptr);
    EXPECT_EQ(cat.GetLevel(3)->sceneName(), "AR-15");
    EXPECT_EQ(cat.GetLevel(3)->minBullets(), 30);
}

TEST(GameContent, SettingsAndCatalogueFilesAreCheckedForWhatTheGameNeeds) {
    engine::testing::TempFolder dir;
    struct Case {
        const char* file;
        const char* text;
        std::string message; // after the file's name
    } cases[] = {
        {"settings.json", R"({ "_gameIdOrbiAds": "1", "_rewardTimeInterval": -24 })",
         ": field _rewardTimeInterval: must not be negative, got -24"},
        {"settings.json", R"({ "_rewardVideoAmount": 150 })", ": field _gameIdOrbiAds: the ad service needs a game id"},
        {"settings.json", R"({ "_gameIdOrbiAds": 3416725 })", ": field _gameIdOrbiAds: expected a string, got 3416725"},
        {"settings.json", R"({ "_gameIdOrbiAds": "", "_rewardVideoAmount": 150 })",
         ": field _gameIdOrbiAds: the ad service needs"},
        {"settings.json", R"({ "_gameIdOrbiAds": "1", "_rewardVideoAmount": -5 })",
         ": field _rewardVideoAmount: must not be negative, got -5"},
        {"levels.json",
         R"({ "_levelList": [ { "_lvlNo": 1, "_sceneName": "AK-47" }, { "_lvlNo": 2, "_sceneName": "Pistol" },
                             { "_lvlNo": 1, "_sceneName": "Pistol" } ] })",
         ": field _levelList[2]._lvlNo: level number 1 is already used by _levelList[0]"},
        {"levels.json", R"({ "_levelList": [ { "_lvlNo": "1" } ] })",
         ": field _levelList[0]._lvlNo: expected an integer, got \"1\""},
        {"levels.json", R"({ "_levelList": [ { "_lvlNo": 1, "_sceneName": "AK-47" }, { "_lvlNo": 2, "_sceneName": "AK47" } ] })",
         ": field _levelList[1]._sceneName: no scene named \"AK47\" in the build list (its scenes: Menu, AK-47, Pistol)"},
        {"levels.json", R"({ "_levelList": [ { "_lvlNo": 1 } ] })", ": field _levelList[0]._sceneName: no scene named \"\""},
    };
    const std::vector<std::string> scenes = {"Menu", "AK-47", "Pistol"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto file = dir / c.file;
        // Opening the stream empties the file left by an earlier case of the same name, and the
        // temporary closes at the end of the statement, so the loader sees this case's text alone.
        std::ofstream(file) << c.text;
        std::string message;
        try {
            if (std::string(c.file) == "settings.json") loadGameSettings(file);
            else loadLevels(file, scenes);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            message = e.what();
        }
        // rfind from position 0 can match only at the very start, so this is a prefix test: the
        // message must open with the file's path and the expected text, and may go on after it. If
        // nothing was thrown, the message is empty and this fails as well.
        EXPECT_EQ(message.rfind(file.string() + c.message, 0), 0u) << message;
    }
}

// A content folder of its own: a menu whose game manager names the settings file and the
// catalogue, a build list of the menu and one gun.
struct ContentFolder {
    // Must stay above content, whose initialiser uses it: members are initialised in the order
    // they are declared.
    engine::testing::TempFolder dir;
    std::filesystem::path content = dir / "content";
    const engine::ComponentRegistry& registry = testing_support::shippedContent().registry();

    // The 77 differs from the 150 in the shipped settings, so reading 77 back proves that this
    // folder's file was used.
    static constexpr const char* kSettings =
        R"({ "_gameIdOrbiAds": "3416725", "_rewardVideoAmount": 77, "_freeBulletsAtStart": 500, "_rewardTimeInterval": 24 })";
    static constexpr const char* kLevels = R"({ "_levelList": [ { "_lvlNo": 1, "_sceneName": "AK-47" } ] })";

    ContentFolder() {
        // An ofstream does not create folders, so without this step the scene files would not be
        // written.
        std::filesystem::create_directories(content / "scenes");
        std::ofstream(content / "build.json")
            << R"({ "scenes": [ { "name": "Menu", "file": "scenes/menu.json" }, { "name": "AK-47", "file": "scenes/ak47.json" } ] })";
        std::ofstream(content / "scenes/ak47.json") << R"({ "objects": [] })";
        menu(R"("settings.json")", R"("levels.json")");
        write("settings.json", kSettings);
        write("levels.json", kLevels);
    }
    // Both arguments are pasted in as raw JSON, so a path must bring its own quotes. This also
    // lets a case put a whole object where the path belongs.
    void menu(const std::string& settings, const std::string& levels) {
        std::ofstream(content / "scenes/menu.json") << R"({ "objects": [ { "name": "GameManager", "components": [
            { "type": "GameManager", "_gameSettings": )"
                                                    << settings << R"(, "_levelScriptable": )" << levels << " } ] } ] }";
    }
    void write(const char* file, const std::string& text) { std::ofstream(content / file) << text; }
};

TEST(GameContent, TheMenuReadsTheContentsOneSettingsFileAndCatalogue) {
    ContentFolder f;
    testing_support::TestEngine t;
    const app::GameSetup content(f.content);
    app::startGame(t.engine, content, {.scene = 0, .keys = false});
    EXPECT_EQ(GameManager::gameSettings().rewardVideoAmount(), 77);
    EXPECT_EQ(GameManager::gameSettings().gameIdOrbiAds(), "3416725");
    // The 500 is _freeBulletsAtStart from this folder's settings, and the fallback of 0 makes a
    // stock that was never stored fail.
    EXPECT_EQ(t.services.prefs.getInt("bullets", 0), 500);
    ASSERT_NE(GameManager::GetLevel(1), nullptr);
    EXPECT_EQ(GameManager::GetLevel(1)->sceneName(), "AK-47");
}

TEST(GameContent, ABadSettingsFileOrCatalogueKeepsTheMenuFromLoadingAndIsNamed) {
    struct Case {
        const char* what;
        std::string settingsRef, levelsRef; // as the menu gives them
        const char* file; // replaced with `text` when not null
        std::string text;
        std::string message; // after "scenes/menu.json: object GameManager, component GameManager, field "
    } cases[] = {
        {"a negative reward", R"("settings.json")", R"("levels.json")", "settings.json",
         R"({ "_gameIdOrbiAds": "1", "_rewardVideoAmount": -5 })",
         "_gameSettings: " + std::string("SETTINGS") + ": field _rewardVideoAmount: must not be negative, got -5"},
        {"no game id", R"("settings.json")", R"("levels.json")", "settings.json", R"({ "_gameIdOrbiAds": "" })",
         "_gameSettings: SETTINGS: field _gameIdOrbiAds: the ad service needs a game id"},
        {"a repeated level", R"("settings.json")", R"("levels.json")", "levels.json",
         R"({ "_levelList": [ { "_lvlNo": 1, "_sceneName": "AK-47" }, { "_lvlNo": 1, "_sceneName": "AK-47" } ] })",
         "_levelScriptable: LEVELS: field _levelList[1]._lvlNo: level number 1 is already used by _levelList[0]"},
        {"an unknown scene", R"("settings.json")", R"("levels.json")", "levels.json",
         R"({ "_levelList": [ { "_lvlNo": 1, "_sceneName": "Bazooka" } ] })",
         "_levelScriptable: LEVELS: field _levelList[0]._sceneName: no scene named \"Bazooka\" in the build list (its scenes: "
         "Menu, AK-47)"},
        {"a copy instead of the file", R"({ "_gameIdOrbiAds": "1", "_rewardVideoAmount": -5 })", R"("levels.json")", nullptr, "",
         "_gameSettings: expected the path of a file in the content folder, got an object"},
        {"a file outside the content folder", R"("../settings.json")", R"("levels.json")", nullptr, "",
         "_gameSettings: the path \"../settings.json\" leads outside the content folder"},
        {"no such file", R"("settings.json")", R"("catalogue.json")", nullptr, "", "_levelScriptable: CATALOGUE: cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFolder f;
        // This is where "../settings.json" leads from the content folder. The file is valid, so a
        // loader that followed the path would find nothing wrong with it and the case would fail.
        std::ofstream(f.dir / "settings.json") << ContentFolder::kSettings; // outside: must not be read
        f.menu(c.settingsRef, c.levelsRef);
        if (c.file) f.write(c.file, c.text);
        std::string expected = "scenes/menu.json: object GameManager, component GameManager, field " + c.message;
        // Turns the capital marks into the file names the message shows, so "_gameSettings:
        // SETTINGS: field" becomes "_gameSettings: content/settings.json: field". The search is
        // case-sensitive, so the field names are not touched, and a message without a mark stays
        // as it is.
        for (auto [mark, file] :
             {std::pair{"SETTINGS", "settings.json"}, {"LEVELS", "levels.json"}, {"CATALOGUE", "catalogue.json"}})
            if (auto at = expected.find(mark); at != std::string::npos)
                expected.replace(at, std::strlen(mark), "content/" + std::string(file));
        testing_support::TestEngine t;
        engine::Scene scene("Menu", 0);
        std::string message;
        try {
            // The registry is that of the shipped content, yet the unknown scene case expects
            // "Menu, AK-47" as the known scenes. The catalogue must therefore be checked against
            // the build list beside the loaded scene.
            engine::loadSceneFile(f.content / "scenes/menu.json", scene, f.registry);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(expected), std::string::npos) << message;
        // A load that fails must leave the scene empty, with no half-built GameManager in it.
        EXPECT_TRUE(scene.objects().empty());
    }
}

} // namespace
