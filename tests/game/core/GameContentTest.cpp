/*
 * Checks the game's fixed data: the settings record, the level value, the level list with its
 * lookup by number, and the loaders that read both from JSON. Levels compare by number alone, so
 * tests that care about a scene name or bullet minimum read that field directly. A repeated level
 * number is tolerated and logged when a list is built in code, but is an error when it comes from
 * a file. The file tests write their input into a temporary folder and check which field an error
 * names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unordered_set>

#include "engine/content/RecordFile.h"
#include "engine/core/ContentError.h"
#include "game/core/GameContent.h"
#include "game/core/GameSettings.h"
#include "game/core/Level.h"
#include "game/core/LevelScriptable.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/TestEngine.h"

using namespace game;

namespace {

// Compares field by field so that a failure names the field. A field added to the settings needs a
// line here, or a copy that drops it will go unnoticed.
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
    // Five neighbouring integers can be swapped without a compiler error, so each gets its own
    // value. The free bullets and the stock limit (2 and 3) come before the timed reward's amount
    // and interval (4 and 5), unlike the order in expectSame.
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
    expectSame(empty, GameSettings("", "", "", "", "", 0, 0, 0, 0, 0));
    empty.CopyFrom(s);
    expectSame(empty, s);
}

TEST(Level, LevelsAreEqualByNumberAndHashToTheNumberPlusOneHundred) {
    // a and b share number 2 but differ in everything else, while c differs from a only in its
    // number. The set therefore keeps two of the three. Equal levels must hash alike for that to
    // work, which holds because the hash uses the number alone: 2 + 100 = 102.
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
    EXPECT_EQ(d.minBullets(), 30);
    EXPECT_EQ(d.sceneName(), "");
}

TEST(LevelScriptable, LooksUpLevelsByNumberAndGivesCopiesOfTheList) {
    LevelScriptable cat({Level(1, 30, "AK-47"), Level(4, 12, "Shotgun")});
    ASSERT_NE(cat.GetLevel(4), nullptr);
    EXPECT_EQ(cat.GetLevel(4)->sceneName(), "Shotgun");
    EXPECT_EQ(cat.GetLevel(2), nullptr);
    EXPECT_EQ(cat.levelDictionary().size(), 2u);

    // Clearing the returned list must leave the catalogue whole, since its index describes the
    // list it holds.
    auto copy = cat.levels();
    copy.clear();
    EXPECT_EQ(cat.levels().size(), 2u);
    EXPECT_EQ(cat.levels()[1].sceneName(), "Shotgun");
}

TEST(LevelScriptable, ARepeatedNumberKeepsTheFirstEntryAndIsReported) {
    // The engine has to exist before the list, because the report goes to the running engine's
    // log. Two lookups' worth of use still leaves exactly one line there.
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

    // Asking an empty catalogue first builds an index with nothing in it. If that index were taken
    // as final, level 3 would stay unfindable after the file is loaded. The file leaves out the
    // bullet minimum, so the level keeps its default of 30.
    LevelScriptable cat;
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
        {"levels.json", R"({ "_levelList": [ { "_lvlNo": 1 }, { "_lvlNo": 2 }, { "_lvlNo": 1 } ] })",
         ": field _levelList[2]._lvlNo: level number 1 is already used by _levelList[0]"},
        {"levels.json", R"({ "_levelList": [ { "_lvlNo": "1" } ] })",
         ": field _levelList[0]._lvlNo: expected an integer, got \"1\""},
    };
    // Each text breaks one rule, so the expected message is the only one that fits. In the
    // repeated-number case the third entry, index 2, is blamed and the first, index 0, is named as
    // the owner.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto file = dir / c.file;
        std::ofstream(file) << c.text;
        std::string message;
        try {
            // The file name is wrapped in a string because comparing two char pointers would
            // compare addresses instead of text.
            if (std::string(c.file) == "settings.json") loadGameSettings(file);
            else loadLevels(file);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            message = e.what();
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the message must begin with the file's path and the expected text, and may go on
        // after it.
        EXPECT_EQ(message.rfind(file.string() + c.message, 0), 0u) << message;
    }
}

} // namespace
