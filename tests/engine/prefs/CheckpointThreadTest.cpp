// The checkpoint thread: it copies the log back into the file once enough writes have been
// made, and not before. SQLite's own checkpoint in the writes would hide a thread that never
// runs, so only the file itself shows it.
#include "engine/prefs/CheckpointThread.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/Lacks.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A writer in WAL mode that never checkpoints by itself, holding the log open with some
// pages in it that the file does not have yet.
class WriterWithALog {
public:
    explicit WriterWithALog(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        run(db_,
            "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
            "CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < 40) INSERT INTO filler SELECT randomblob(1000) FROM n;");
    }
    ~WriterWithALog() { sqlite3_close(db_); }
    WriterWithALog(const WriterWithALog&) = delete;
    WriterWithALog& operator=(const WriterWithALog&) = delete;

private:
    sqlite3* db_ = nullptr;
};

TEST(CheckpointThread, CopiesTheLogIntoTheFileAfterAFullRoundOfWritesOnly) {
    SKIP_WHERE_LACKING(Threads);
    testing::TempFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    WriterWithALog writer(file);
    const auto before = fs::file_size(file);
    ASSERT_GT(fs::file_size(file.string() + "-wal"), before) << "the pages are not in the log";

    auto checkpoint = CheckpointThread::start(file, std::chrono::milliseconds(1000));
    ASSERT_TRUE(checkpoint);
    for (unsigned i = 1; i < CheckpointThread::kWritesPerCheckpoint; ++i) checkpoint->wrote();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(fs::file_size(file), before) << "checkpointed before a full round of writes";

    checkpoint->wrote();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Until the whole log is in: a loaded machine can be seen mid-copy, the file partly grown.
    while (fs::file_size(file) <= before + 40 * 1000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(fs::file_size(file), before + 40 * 1000) << "the log was not copied into the file";
}

} // namespace
} // namespace engine
