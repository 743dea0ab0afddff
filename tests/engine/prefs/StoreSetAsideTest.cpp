// Setting a damaged store aside: the name chosen must be free for the file and for every
// journal that goes with it, and each journal must follow the file.
#include "engine/prefs/StoreSetAside.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string localStamp(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Only the journal of an earlier damaged store is left under a dated name (its file was since
// removed): taking that name would put this store's journal over it, or pair this file with it.
TEST(StoreSetAside, ANameWhoseJournalAloneIsTakenIsPassedOver) {
    const char* companions[] = {"-wal", "-shm", "-journal"};
    for (const char* earlier : companions) {
        SCOPED_TRACE(earlier);
        testing::TempFolder folder;
        const fs::path file = folder / "prefs.sqlite3";
        writeBytes(file, "damaged");
        // Take the names of the next few seconds, so the set-aside runs into one of them.
        const std::time_t now = std::time(nullptr);
        std::vector<fs::path> taken;
        for (int s = 0; s < 10; ++s) {
            taken.push_back(folder / ("prefs.sqlite3.damaged-" + localStamp(now + s) + earlier));
            writeBytes(taken.back(), "earlier journal");
        }

        const fs::path aside = setAsideDamagedStore(file);

        const std::string name = aside.filename().string();
        ASSERT_GT(name.size(), 2u);
        EXPECT_EQ(name.substr(name.size() - 2), "-1") << name;
        EXPECT_EQ(readBytes(aside), "damaged");
        EXPECT_FALSE(fs::exists(file));
        for (const fs::path& f : taken) EXPECT_EQ(readBytes(f), "earlier journal") << f;
    }
}

// A rollback journal left at the store's name would be replayed into the new, empty store.
TEST(StoreSetAside, EveryJournalFollowsTheFileAndNoneIsLeftBehind) {
    testing::TempFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    const std::vector<std::string> suffixes = {"", "-wal", "-shm", "-journal"};
    for (const std::string& suffix : suffixes) writeBytes(file.string() + suffix, "bytes of " + suffix);

    const fs::path aside = setAsideDamagedStore(file);

    for (const std::string& suffix : suffixes) {
        EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix << " was left behind";
        EXPECT_EQ(readBytes(aside.string() + suffix), "bytes of " + suffix) << suffix;
    }
}

} // namespace
} // namespace engine
