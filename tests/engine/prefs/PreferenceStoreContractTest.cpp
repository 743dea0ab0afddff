// What every preference store promises, run against the RAM store and the SQLite store alike.
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/services/RecordingLog.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace engine {
namespace {

// Runs one set of checks over three stores: in memory, SQLite writing before it returns, and
// SQLite writing off the frame. The tests share a pattern: write through the fixture's store, call
// reopen, then read back through the common interface, so what they see has passed through the
// file where there is one. The fixture is built afresh for each test and each store, with its own
// folder, log and store. The log must still be empty at the end, as the teardown checks.
struct StoreKind {
    const char* name;
    bool onDisk;
    // Has a default so that the Memory and Sqlite entries below can leave it out; for the RAM
    // store it has no effect, since reopen returns before reading it.
    StoreWrites writes = StoreWrites::BeforeReturning;
};

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // No store exists yet, so this first reopen makes it: an empty one in memory or a new file in
    // the empty folder.
    void SetUp() override { reopen(); }
    // Reopening a store we wrote ourselves must never find it damaged.
    void TearDown() override { EXPECT_TRUE(log.lines().empty()) << log.lines().front(); }

    // The SQLite store is closed and read back from its file, so every check also covers
    // what was kept on disk; the RAM store stays as it is.
    void reopen() {
        if (!GetParam().onDisk) {
            // Made once and then kept: a second RAM store would start empty and lose what the test
            // has just written.
            if (!store) store = std::make_unique<MemoryPreferenceStore>();
            return;
        }
        // The old store has to be closed before the new one is opened. With the assignment alone,
        // open would run first, while the old store still holds the folder. Closing also writes
        // whatever an off-the-frame store has queued.
        store.reset();
        store = SqlitePreferenceStore::open(folder.path(), &log, {}, GetParam().writes);
    }

    // The order matters: members are destroyed from the last to the first, so the store closes
    // while the log it was given and the folder holding its file still exist.
    testing::TempFolder folder;
    RecordingLog log;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreContract, AbsentKeysReadAsTheGivenDefaults) {
    EXPECT_FALSE(store->hasKey("bullets"));
    EXPECT_EQ(store->getInt("bullets"), 0);
    EXPECT_EQ(store->getInt("bullets", 7), 7);
    EXPECT_EQ(store->getFloat("slider"), 0.0f);
    EXPECT_EQ(store->getFloat("slider", 1.5f), 1.5f);
    EXPECT_EQ(store->getString("zpn"), "");
    EXPECT_EQ(store->getString("zpn", "fallback"), "fallback");
}

TEST_P(PreferenceStoreContract, IntegersKeepEveryThirtyTwoBitValue) {
    const std::int32_t values[] = {
        0, 1, -1, 100, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t v : values) {
        store->setInt("n", v);
        reopen();
        // The default is a number that is not in the list, so a lost key cannot pass for a stored
        // 0.
        EXPECT_EQ(store->getInt("n", 12345), v);
        EXPECT_TRUE(store->hasKey("n"));
    }
}

TEST_P(PreferenceStoreContract, FloatsKeepTheirExactBits) {
    // Includes both ends of the finite range and the smallest denormal, which would come back as 0
    // if it were rounded away.
    const float values[] = {0.1f, -0.0f, 3.4028235e38f, -3.4028235e38f, std::numeric_limits<float>::denorm_min()};
    for (float v : values) {
        store->setFloat("slider", v);
        reopen();
        const float back = store->getFloat("slider", 99.0f);
        EXPECT_EQ(back, v);
        // -0.0f == 0.0f is true, so the comparison above cannot see a lost sign; the sign bit can.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
    }
}

TEST_P(PreferenceStoreContract, AFloatThatIsNotFiniteReadsAsTheDefault) {
    for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(v);
        store->setFloat("slider", v);
        // Checked before and after reopening, as the value read in this session and the one read
        // from the file can take different paths.
        EXPECT_EQ(store->getFloat("slider", 1.5f), 1.5f);
        reopen();
        EXPECT_EQ(store->getFloat("slider", 1.5f), 1.5f);
        EXPECT_EQ(store->getInt("slider", 7), 7);
    }
}

TEST_P(PreferenceStoreContract, StringsKeepEveryByte) {
    // The explicit length of 3 keeps the zero byte and the b after it; built from the bare
    // literal, the string would end after the a.
    const std::string values[] = {"", "6391234567890123456", "čćšđž ✓ \"quoted\" 'single'", std::string("a\0b", 3),
                                  std::string(10000, 'x')};
    for (const std::string& v : values) {
        store->setString("zpn", v);
        reopen();
        EXPECT_EQ(store->getString("zpn", "default"), v);
        EXPECT_TRUE(store->hasKey("zpn"));
    }
}

TEST_P(PreferenceStoreContract, KeysAreExactAndMayBeEmpty) {
    store->setInt("Lvl_Lock7", 1);
    store->setInt("", 5);
    reopen();
    EXPECT_EQ(store->getInt("Lvl_Lock7"), 1);
    // A prefix of the key, a longer key and one in another case must all miss.
    EXPECT_FALSE(store->hasKey("Lvl_Lock"));
    EXPECT_FALSE(store->hasKey("Lvl_Lock70"));
    EXPECT_FALSE(store->hasKey("lvl_lock7"));
    EXPECT_EQ(store->getInt(""), 5);
}

enum class Type { Integer, Real, Text };

struct Mismatch {
    Type stored;
    Type read;
};

TEST_P(PreferenceStoreContract, AKeyReadAsAnotherTypeGivesTheDefault) {
    const Mismatch cases[] = {{Type::Integer, Type::Real}, {Type::Integer, Type::Text}, {Type::Real, Type::Integer},
                              {Type::Real, Type::Text},    {Type::Text, Type::Integer}, {Type::Text, Type::Real}};
    for (const Mismatch& c : cases) {
        store->deleteAll();
        switch (c.stored) {
        // The three stored values would convert into one another easily, so getting the default
        // back shows that the type is checked and nothing is converted.
        case Type::Integer: store->setInt("k", 1); break;
        case Type::Real: store->setFloat("k", 1.0f); break;
        case Type::Text: store->setString("k", "1"); break;
        }
        reopen();
        // Tens give the stored type and units the type read: text read as an integer shows as 20.
        SCOPED_TRACE(static_cast<int>(c.stored) * 10 + static_cast<int>(c.read));
        // The key is there, so the defaults below come from the type and not from a missing key.
        EXPECT_TRUE(store->hasKey("k"));
        switch (c.read) {
        case Type::Integer: EXPECT_EQ(store->getInt("k", -7), -7); break;
        case Type::Real: EXPECT_EQ(store->getFloat("k", -7.5f), -7.5f); break;
        case Type::Text: EXPECT_EQ(store->getString("k", "default"), "default"); break;
        }
    }
}

TEST_P(PreferenceStoreContract, AWriteReplacesTheKeyWhateverTypeItHeld) {
    store->setInt("curGun", 3);
    store->setString("curGun", "AK-47");
    reopen();
    EXPECT_EQ(store->getString("curGun"), "AK-47");
    EXPECT_EQ(store->getInt("curGun", -1), -1);
    store->setFloat("curGun", 2.5f);
    reopen();
    EXPECT_EQ(store->getFloat("curGun"), 2.5f);
    EXPECT_EQ(store->getString("curGun", "none"), "none");
}

TEST_P(PreferenceStoreContract, DeletingAKeyLeavesTheOthers) {
    store->setInt("bullets", 40);
    store->setString("zpn", "123");
    store->deleteKey("bullets");
    // Deleting an absent key must pass quietly; an exception would fail the test here.
    store->deleteKey("never written");
    reopen();
    EXPECT_FALSE(store->hasKey("bullets"));
    EXPECT_EQ(store->getInt("bullets", -1), -1);
    EXPECT_EQ(store->getString("zpn"), "123");
}

TEST_P(PreferenceStoreContract, DeleteAllErasesEveryKeyAndTheStoreStaysUsable) {
    store->setInt("bullets", 40);
    store->setFloat("slider", 0.5f);
    store->setString("zpn", "123");
    store->deleteAll();
    reopen();
    for (const char* key : {"bullets", "slider", "zpn"}) EXPECT_FALSE(store->hasKey(key)) << key;
    EXPECT_EQ(store->getInt("bullets"), 0);
    store->setInt("bullets", 9);
    reopen();
    EXPECT_EQ(store->getInt("bullets"), 9);
}

// The last argument turns each entry's name into the end of the test's name. GoogleTest accepts
// only letters, digits and underscores there, hence names without spaces.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true},
                                           StoreKind{"SqliteOffTheFrame", true, StoreWrites::OffTheFrame}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace engine
