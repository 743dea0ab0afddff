// The game's progress store: the bullet stock, the first-start grant, the last reward time,
// level flags and the erase-all, over a RAM store and a clock that moves only when told to.
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/FakeAppServices.h"
#include "game/core/DateTime.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/PrefManager.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// Drives the static PrefManager functions against the test engine and compares what they return
// with the raw keys in the store. Values go in either through PrefManager or straight into the
// store, which is how absent, malformed and wrongly typed entries are made. Time comes from the
// fake app clock, set to startTicks before each fixture test, so expected reward times are exact.
// The last tests cover the clock and hour arithmetic underneath, and the error given when no
// engine runs the scene.
constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t startTicks = 639335808000000000; // 2026-12-23T00:00:00

// The store and app references point into t, which is therefore declared before them.
class PrefManagerTest : public ::testing::Test {
protected:
    void SetUp() override { app.setLocalTicks(startTicks); }

    // No value means the key is deleted, which is a different state from a stock of 0: the
    // first-start grant depends on the key's presence.
    void setStock(std::optional<std::int32_t> stock) {
        if (stock) store.setInt("bullets", *stock);
        else store.deleteKey("bullets");
    }

    testing_support::TestEngine t;
    engine::MemoryPreferenceStore& store = t.services.prefs;
    engine::FakeAppServices& app = t.services.app;
};

// These strings are the names under which progress is saved. Changing one would leave the values
// already stored under the old name unread.
TEST_F(PrefManagerTest, KeyConstantsAreTheStoredKeys) {
    EXPECT_EQ(PrefManager::lvlLockPrefx, "Lvl_Lock");
    EXPECT_EQ(PrefManager::BulletsStr, "bullets");
    EXPECT_EQ(PrefManager::unlockTimeStr, "Timer");
    EXPECT_EQ(PrefManager::firstStatedTimeStr, "First_Time");
    EXPECT_EQ(PrefManager::lastRewardTimeStr, "zpn");
}

TEST_F(PrefManagerTest, AFreshStoreHasNoBullets) {
    EXPECT_EQ(PrefManager::GetBullets(t.engine), 0);
    // Reading must not create the key, or the grant that follows would take the player for one who
    // has started before.
    EXPECT_FALSE(store.hasKey("bullets"));
}

TEST_F(PrefManagerTest, FreeBulletsAreGrantedOnlyWhenTheStockKeyIsAbsent) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> stock;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"fresh install", std::nullopt, 100},
        {"spent down to 0", 0, 0},
        {"some left", 25, 25},
        {"negative stock", -3, -3},
    };
    for (const Case& c : cases) {
        setStock(c.stock);
        PrefManager::CheckAndAddBulletsIfFirstTime(t.engine, 100);
        EXPECT_EQ(store.getInt("bullets", -999), c.expected) << c.name;
        // The second call finds the key the first one left or wrote, so a fresh store stays at 100
        // and does not become 107.
        PrefManager::CheckAndAddBulletsIfFirstTime(t.engine, 7);
        EXPECT_EQ(PrefManager::GetBullets(t.engine), c.expected) << c.name << ", second call";
    }
}

TEST_F(PrefManagerTest, SetBulletsStoresTheValueUnchanged) {
    for (std::int32_t v : {0, 1, -40, intMin, intMax}) {
        PrefManager::SetBullets(t.engine, v);
        // The fallback 12345 is none of the values tried, so a key that was not written cannot
        // pass for a stored one.
        EXPECT_EQ(store.getInt("bullets", 12345), v);
        EXPECT_EQ(PrefManager::GetBullets(t.engine), v);
    }
}

TEST_F(PrefManagerTest, AddBulletsSumsInThirtyTwoBitsWrappingAround) {
    struct Case {
        std::optional<std::int32_t> stock;
        std::int32_t amount, expected;
    };
    // An absent stock counts as 0. The sums wrap: the largest value plus 1 becomes the smallest,
    // and the largest added to itself is 2^32 - 2, which reads as -2.
    const Case cases[] = {
        {10, 5, 15},         {std::nullopt, 7, 7}, {-5, 3, -2},          {10, -15, -5},
        {intMax, 1, intMin}, {intMin, -1, intMax}, {intMax, intMax, -2},
    };
    for (const Case& c : cases) {
        setStock(c.stock);
        PrefManager::AddBullets(t.engine, c.amount);
        EXPECT_EQ(store.getInt("bullets", 12345), c.expected) << c.amount;
    }
}

TEST_F(PrefManagerTest, SubtractSpendsOnlyWhatTheStockHolds) {
    struct Case {
        std::int32_t stock, amount;
        bool spent;
        std::int32_t left;
    };
    // The rule is stock >= amount, and a refusal leaves the stock as it was. So 3 - 3 is spent
    // down to 0, 3 - 4 is refused, and even 0 is refused from a stock of -1. A negative amount
    // passes the comparison and adds: 5 - (-2) leaves 7.
    const Case cases[] = {
        {3, 3, true, 0},
        {3, 4, false, 3},
        {3, 1, true, 2},
        {0, 1, false, 0},
        {3, 0, true, 3},
        {5, -2, true, 7},
        {-1, 0, false, -1},
        // Compared exactly: a 32-bit difference would wrap to a huge stock here.
        {intMin, 1, false, intMin},
        // Stored as computed in 32 bits.
        {intMax, -1, true, intMin},
    };
    for (const Case& c : cases) {
        store.setInt("bullets", c.stock);
        EXPECT_EQ(PrefManager::SubStractBullets(t.engine, c.amount), c.spent) << c.stock << " - " << c.amount;
        EXPECT_EQ(store.getInt("bullets"), c.left) << c.stock << " - " << c.amount;
    }
}

TEST_F(PrefManagerTest, TheFirstReadOfTheRewardTimeStartsTheClockNow) {
    const DateTime first = PrefManager::GetLastRewardTime(t.engine);
    EXPECT_EQ(first.ticks, startTicks);
    EXPECT_EQ(store.getString("zpn"), "639335808000000000");

    // Five hours on, the read still gives the first time. If each read took the current time
    // instead, the span since the last reward would stay at zero and no reward would fall due.
    app.advanceTicks(5 * DateTime::ticksPerHour);
    EXPECT_EQ(PrefManager::GetLastRewardTime(t.engine).ticks, startTicks);
    EXPECT_EQ(store.getString("zpn"), "639335808000000000");
}

TEST_F(PrefManagerTest, AStoredRewardTimeIsReadAsDecimalTicks) {
    struct Case {
        const char* stored;
        std::int64_t ticks;
    };
    // The largest value here is the last one accepted; the next test shows that one tick more is
    // refused. Leading zeros are allowed, and a valid string is left in the store as written, so
    // "000123" reads as 123 without being rewritten.
    const Case cases[] = {
        {"638000000000000000", 638000000000000000},
        {"0", 0},
        {"3155378975999999999", 3155378975999999999},
        {"000123", 123},
    };
    for (const Case& c : cases) {
        store.setString("zpn", c.stored);
        EXPECT_EQ(PrefManager::GetLastRewardTime(t.engine).ticks, c.ticks) << c.stored;
        EXPECT_EQ(store.getString("zpn"), c.stored);
    }
}

TEST_F(PrefManagerTest, ARewardTimeThatIsNoValidTimeCountsAsAbsent) {
    // The whole string must be digits: spaces, signs, a point or trailing letters spoil it. The
    // last two are digits but too large, one a single tick past the highest time and the other
    // beyond 64 bits. Each is replaced in the store by the current time, as on a first read.
    const char* cases[] = {"abc", "12x", " 12", "12 ", "+12", "-5", "1.5", "3155378976000000000", "99999999999999999999"};
    for (const char* stored : cases) {
        store.setString("zpn", stored);
        EXPECT_EQ(PrefManager::GetLastRewardTime(t.engine).ticks, startTicks) << stored;
        EXPECT_EQ(store.getString("zpn"), "639335808000000000") << stored;
    }
    // Stored with another type, it reads as the empty default.
    store.setInt("zpn", 5);
    EXPECT_EQ(PrefManager::GetLastRewardTime(t.engine).ticks, startTicks);
    EXPECT_EQ(store.getString("zpn"), "639335808000000000");
}

TEST_F(PrefManagerTest, RewardTimesAreWrittenAsDecimalTicksUnderTheirOwnKeys) {
    PrefManager::SetLastRewardTime(t.engine, DateTime{638000000000000001});
    EXPECT_EQ(store.getString("zpn"), "638000000000000001");
    EXPECT_FALSE(store.hasKey("Timer"));
    // Despite the similar name, this setter writes "Timer", while GetLastRewardTime reads "zpn".
    // It therefore does not move the time from which the reward is counted.
    PrefManager::SetTimeAsLastReward(t.engine, DateTime{42});
    EXPECT_EQ(store.getString("Timer"), "42");
    EXPECT_EQ(store.getString("zpn"), "638000000000000001");
}

TEST_F(PrefManagerTest, ALevelIsLockedUntilItsOwnFlagIsSet) {
    EXPECT_TRUE(PrefManager::IsLevelLock(t.engine, 7));
    PrefManager::UnLockLevel(t.engine, 7);
    EXPECT_EQ(store.getInt("Lvl_Lock7", -1), 1);
    EXPECT_FALSE(PrefManager::IsLevelLock(t.engine, 7));
    // The key is the prefix followed by the whole number, so unlocking 7 must not touch 17, 70 or
    // -7.
    for (int other : {0, 1, 17, 70, -7}) EXPECT_TRUE(PrefManager::IsLevelLock(t.engine, other)) << other;

    struct Case {
        std::int32_t flag;
        bool locked;
    };
    // Any flag other than 0 counts as unlocked, negative ones included, although UnLockLevel
    // itself writes 1.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{-1, false}}) {
        store.setInt("Lvl_Lock3", c.flag);
        EXPECT_EQ(PrefManager::IsLevelLock(t.engine, 3), c.locked) << c.flag;
    }
    // An integer read of a string entry falls back to its default, so even "1" leaves the level
    // locked.
    store.setString("Lvl_Lock4", "1");
    EXPECT_TRUE(PrefManager::IsLevelLock(t.engine, 4));
    EXPECT_EQ(PrefManager::levelKey(-2), "Lvl_Lock-2");
}

TEST_F(PrefManagerTest, AfterEraseAllTheNextRunIsAFirstStart) {
    PrefManager::CheckAndAddBulletsIfFirstTime(t.engine, 100);
    PrefManager::SubStractBullets(t.engine, 30);
    PrefManager::GetLastRewardTime(t.engine);
    PrefManager::UnLockLevel(t.engine, 7);

    store.deleteAll();
    // The clock moves on so that a reward time left from before the erase could be told from one
    // newly started.
    app.advanceTicks(DateTime::ticksPerHour);

    EXPECT_FALSE(store.hasKey("bullets"));
    EXPECT_EQ(PrefManager::GetBullets(t.engine), 0);
    EXPECT_TRUE(PrefManager::IsLevelLock(t.engine, 7));
    PrefManager::CheckAndAddBulletsIfFirstTime(t.engine, 100);
    EXPECT_EQ(PrefManager::GetBullets(t.engine), 100);
    EXPECT_EQ(PrefManager::GetLastRewardTime(t.engine).ticks, startTicks + DateTime::ticksPerHour);
}

TEST_F(PrefManagerTest, DateTimeNowIsTheAppClockAndSpansAreInHours) {
    EXPECT_EQ(DateTime::now(t.engine).ticks, startTicks);
    const DateTime earlier{startTicks};
    struct Case {
        std::int64_t laterTicks;
        double hours;
    };
    // An hour is 36e9 ticks, so a quarter of it times 6 is 54e9 ticks, or 1.5 hours, and an
    // earlier time gives a negative span. The one-tick case needs the subtraction done in integers
    // first: near 6.4e17 neighbouring doubles are 128 apart, and a single tick would vanish.
    const Case cases[] = {
        {startTicks, 0.0},
        {startTicks + 6 * DateTime::ticksPerHour, 6.0},
        {startTicks + DateTime::ticksPerHour / 4 * 6, 1.5},
        {startTicks - DateTime::ticksPerHour / 2, -0.5},
        {startTicks + 1, 1.0 / 36e9},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(hoursBetween(DateTime{c.laterTicks}, earlier), c.hours) << c.laterTicks;
}

// The manager serves here as a component whose scene has no engine behind it. Direct access, a
// PrefManager call that goes through the services and a scene-load subscription must each throw
// logic_error.
TEST(GameServices, ReachingThemFromASceneNoEngineRunsIsAClearError) {
    engine::Scene shelf("shelf", -1); // a scene read by a tool, with no engine running it
    GameManager& manager = shelf.createObject("GameManager").addComponent<GameManager>();
    EXPECT_THROW(GameServices::prefs(manager.host()), std::logic_error);
    EXPECT_THROW(GameServices::app(manager.host()), std::logic_error);
    EXPECT_THROW(PrefManager::GetBullets(manager.host()), std::logic_error);
    EXPECT_THROW(GameServices::onSceneLoaded(manager, [](engine::Scene&) {}), std::logic_error);
}

} // namespace
} // namespace game
