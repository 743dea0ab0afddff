/*
 * Checks a preference store that passes reads and writes on to a store it owns and remembers
 * whether a write has succeeded since it was last asked. Asking through takeWrites also resets the
 * answer, so several writes in a row lead to a single copy. A shared table of write operations is
 * run over a memory store, where each must be reported once, and over a store that refuses them,
 * where the error must come through and nothing be reported.
 */
#include "app/web/SyncedPreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/StoreError.h"

namespace {

using app::web::SyncedPreferenceStore;

// A store whose every write fails, as a full disk's would.
class FailingStore final : public engine::PreferenceStore {
public:
    // The reads behave as those of an empty store: they hand back the default and find no key, so
    // only the writes fail.
    std::int32_t getInt(std::string_view, std::int32_t d) const override { return d; }
    float getFloat(std::string_view, float d) const override { return d; }
    std::string getString(std::string_view, std::string_view d) const override { return std::string(d); }
    void setInt(std::string_view, std::int32_t) override { fail(); }
    void setFloat(std::string_view, float) override { fail(); }
    void setString(std::string_view, std::string_view) override { fail(); }
    bool hasKey(std::string_view) const override { return false; }
    void deleteKey(std::string_view) override { fail(); }
    void deleteAll() override { fail(); }

private:
    [[noreturn]] static void fail() { throw engine::StoreError("cannot write: disk full"); }
};

// The operation takes the base interface, so the same entry runs on whichever store a test builds.
// The name only labels failures.
struct Write {
    const char* name;
    std::function<void(engine::PreferenceStore&)> run;
};

const std::vector<Write> kWrites = {
    {"setInt", [](engine::PreferenceStore& s) { s.setInt("bullets", 7); }},
    {"setFloat", [](engine::PreferenceStore& s) { s.setFloat("slow", 0.5f); }},
    {"setString", [](engine::PreferenceStore& s) { s.setString("curGun", "AK-47"); }},
    {"deleteKey", [](engine::PreferenceStore& s) { s.deleteKey("bullets"); }},
    {"deleteAll", [](engine::PreferenceStore& s) { s.deleteAll(); }},
};

TEST(SyncedPreferenceStore, EveryKindOfWriteAsksForOneCopyAndReadsAskForNone) {
    for (const Write& w : kWrites) {
        SCOPED_TRACE(w.name);
        SyncedPreferenceStore store(std::make_unique<engine::MemoryPreferenceStore>());
        store.setInt("bullets", 3);
        // This takes the report of the preparing write above. Without it the check after the reads
        // would see that write and fail.
        ASSERT_TRUE(store.takeWrites());
        EXPECT_EQ(store.getInt("bullets", 0), 3);
        EXPECT_TRUE(store.hasKey("bullets"));
        EXPECT_FALSE(store.takeWrites()) << "reads copy nothing";
        w.run(store);
        EXPECT_TRUE(store.takeWrites());
        EXPECT_FALSE(store.takeWrites()) << "one copy a batch of writes";
    }
}

TEST(SyncedPreferenceStore, WritesReachTheStoreBeneath) {
    auto inner = std::make_unique<engine::MemoryPreferenceStore>();
    // The reference is taken before the pointer is moved. Moving a unique_ptr does not move the
    // object, so it still names the store that now lies inside the wrapper.
    engine::MemoryPreferenceStore& beneath = *inner;
    SyncedPreferenceStore store(std::move(inner));
    store.setInt("bullets", 470);
    store.setFloat("slow", 0.25f);
    store.setString("curGun", "AR-15");
    EXPECT_EQ(beneath.getInt("bullets", 0), 470);
    EXPECT_EQ(beneath.getFloat("slow", 0), 0.25f);
    EXPECT_EQ(beneath.getString("curGun", ""), "AR-15");
}

TEST(SyncedPreferenceStore, AWriteTheStoreDidNotKeepThrowsAndAsksForNoCopy) {
    for (const Write& w : kWrites) {
        SCOPED_TRACE(w.name);
        SyncedPreferenceStore store(std::make_unique<FailingStore>());
        EXPECT_THROW(w.run(store), engine::StoreError);
        // The wrapper may note a write only after the inner store has returned. Noting it first
        // would ask for a copy of data that was never kept.
        EXPECT_FALSE(store.takeWrites());
    }
}

} // namespace
