// The SQLite preference store: its file, its survival of a killed process, damaged files set
// aside, and clear errors for folders and writes it cannot use.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreError.h"
#include "engine/services/RecordingLog.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/Lacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Opens real stores in temporary folders and checks from outside what they leave behind: files,
// rows, log lines and error texts. Helpers first prepare a file with raw bytes or SQL, then a
// store is opened on it, used and closed, and the files are compared with what was there before. A
// store holds its folder while it lives, so tests close it before they open the next one. Work
// that is to be killed, gives up root or replaces SQLite's default file system runs in a forked
// child, which answers through a pipe. Locks are staged with a second SQLite connection on the
// same file.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content of an existing file. The stream is a temporary, so it is flushed and
// closed by the end of the statement and the bytes can be read right after.
void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Runs SQL on a database file of its own making, as another program would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is null on success and belongs to SQLite, so it is copied before it is freed.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Asserted last, because a failing ASSERT returns from the function and would leave the
    // connection open if it came before the close.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Runs SQL on a WAL database of its own making and closes it as a program killed mid-write
// would leave it: the last transactions still in the -wal, the index in the -shm.
void runSqlLeavingTheLog(const fs::path& file, const char* setUp, const char* inTheLog) {
    // This connection is closed normally, which copies its log into the file and removes it. What
    // setUp wrote is therefore in the main file, and the statements run below are the ones left in
    // the log.
    runSql(file, setUp);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Closing the last connection would otherwise checkpoint and delete the log, which is the very
    // state this helper has to leave behind.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    // Asks SQLite to keep the log's files when the connection closes, as a killed process would.
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, inTheLog, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// SQLite's own files on a disk that is full: no file can grow, and the system error is ENOSPC.
// The default file system of SQLite while it lives.
class FullDisk {
public:
    FullDisk() {
        // Looked up before the registration below: afterwards the default is this object's own
        // table, and openFile would end up calling itself.
        real_ = sqlite3_vfs_find(nullptr);
        // A copy keeps every operation of the real file system except the two replaced below. It
        // also keeps the size of the file structure, so the memory SQLite sets aside fits what the
        // real xOpen fills in.
        vfs_ = *real_;
        vfs_.zName = "slidelock-full-disk";
        vfs_.xOpen = &openFile;
        vfs_.xGetLastError = &lastError;
        // The 1 makes it the default, so a store that names no file system is opened through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() { sqlite3_vfs_unregister(&vfs_); }
    // SQLite keeps the address of vfs_ from registration to unregistration, so the object must
    // stay where it is and must not be copied.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        const int rc = real_->xOpen(real_, name, file, flags, outFlags);
        // The method table is null where the open failed, and then there is nothing to wrap.
        if (rc == SQLITE_OK && file->pMethods) {
            methods_ = file->pMethods;
            // The real table is const, so it is copied, its write replaced, and the file pointed
            // at the copy. Reads, locks and syncs still go straight to the real functions.
            full_ = *methods_;
            full_.xWrite = &write;
            file->pMethods = &full_;
        }
        return rc;
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        sqlite3_int64 size = 0;
        methods_->xFileSize(file, &size);
        // Overwriting inside the file works, growing it does not. With a file of 4096 bytes, 4096
        // bytes at offset 0 pass, while the same at offset 4096 would end at 8192 and are refused.
        // A new file has size 0, so its first write fails.
        if (offset + amount > size) return SQLITE_FULL;
        return methods_->xWrite(file, data, amount, offset);
    }
    static int lastError(sqlite3_vfs*, int, char*) { return ENOSPC; }

    // Static because SQLite calls openFile and write as plain C functions with no object to reach;
    // hence one such disk at a time.
    static inline sqlite3_vfs* real_ = nullptr;
    static inline const sqlite3_io_methods* methods_ = nullptr;
    static inline sqlite3_io_methods full_{};
    sqlite3_vfs vfs_{};
};

// Gives eight digits, a dash and six digits in local time, 15 characters. The widths are fixed and
// the largest unit comes first, so comparing two stamps as text orders them by the clock reading.
std::string localStamp(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Matches a log or index set aside as well as the store itself, so the size of the result counts
// all of them. The order is the directory's, which is unspecified.
std::vector<fs::path> damagedFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    return found;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    fs::path storeFile() const { return folder / SqlitePreferenceStore::fileName; }

    testing::TempFolder folder;
    RecordingLog log;
};

TEST_F(SqlitePreferenceStoreTest, OpenCreatesTheFolderAndTheFileInIt) {
    // None of these three levels exists yet, so open has to make the whole chain.
    const fs::path nested = folder / "a" / "b" / "slidelock";
    auto store = SqlitePreferenceStore::open(nested, &log);
    EXPECT_EQ(store->file(), nested / "prefs.sqlite3");
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite3"));
    store->setInt("bullets", 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, TheFileIsAPlainKeyValueTable) {
    {
        // The inner scope closes the store, so the connection below reads a finished file.
        auto store = SqlitePreferenceStore::open(folder.path(), &log);
        store->setInt("bullets", 42);
        store->setString("zpn", "638000000000000000");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // typeof tells how SQLite really holds the value, which the text of the value alone would not
    // show.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM kv ORDER BY key", -1, &st, nullptr), SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        // SQLite hands every column back as text here, so a row becomes one line, such as
        // bullets|0|integer|42.
        for (int c = 0; c < 4; ++c) row += std::string(c ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    // WAL mode is recorded in the database file, so a fresh connection reports what the store has
    // set.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const std::string mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Kind 0 marks an integer and kind 2 a string. The second value is all digits and must still
    // be held as text.
    EXPECT_THAT(rows, ::testing::ElementsAre("bullets|0|integer|42", "zpn|2|text|638000000000000000"));
    EXPECT_EQ(mode, "wal");
}

// The child writes the stock over and over and reports each write after it returned; it is
// killed at some moment in between. Every reported write must be on disk.
TEST_F(SqlitePreferenceStoreTest, AWriteThatReturnedSurvivesSigkill) {
    SKIP_WHERE_LACKING(Processes);
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reports[0]);
        // The child must not leave this block by an exception or a return: it would go on running
        // the test program's code in a second process. Each way out is an _exit with its own code,
        // which the status printed on failure then shows.
        try {
            auto store = SqlitePreferenceStore::open(folder.path(), nullptr);
            // Bounded, so a child the test failed to kill still ends.
            for (std::int32_t i = 1; i < 1'000'000; ++i) {
                // The order counts for the last check of the test: the integer goes first, so a
                // kill between the two writes leaves the string one step behind.
                store->setInt("bullets", i);
                store->setString("zpn", std::to_string(i));
                // Sent after both writes have returned. So few bytes go into a pipe in one piece,
                // so the kill cannot leave half a report.
                if (::write(reports[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
            }
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(4);
    }
    // A failing ASSERT returns from the test at once; this destructor then still kills the child
    // and collects it.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } reaper{child};
    ::close(reports[1]);
    std::int32_t last = 0;
    // Let it get well into writing before the kill.
    while (last < 200) {
        // The parent has closed its own writing end, so a child that dies makes this read return 0
        // instead of blocking, and the assertion reports it.
        ASSERT_EQ(::read(reports[0], &last, sizeof last), static_cast<ssize_t>(sizeof last)) << "child stopped early";
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child has been collected, so its number may be given to another process; zero keeps the
    // destructor from killing that one.
    reaper.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // Reports sent before the kill are still in the pipe. They are read into a separate variable,
    // and last moves on only for a complete one.
    std::int32_t reported = last;
    while (::read(reports[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) last = reported;
    ::close(reports[0]);

    auto store = SqlitePreferenceStore::open(folder.path(), &log);
    EXPECT_TRUE(log.lines().empty());
    const std::int32_t kept = store->getInt("bullets", -1);
    // The write after the last report may or may not have committed before the kill.
    EXPECT_GE(kept, last);
    // With 350 as the last report, 350 and 351 are both right; 349 would be a lost write.
    EXPECT_LE(kept, last + 1);
    const std::string keptTime = store->getString("zpn");
    // If bullets holds 351, the kill may have come before the string write of that round, so both
    // 351 and 350 are allowed.
    EXPECT_TRUE(keptTime == std::to_string(kept) || keptTime == std::to_string(kept - 1)) << keptTime;
}

TEST_F(SqlitePreferenceStoreTest, ADamagedFileIsSetAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Builds the damaged file at the path it is given, before any store has seen the folder.
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"garbage bytes", [](const fs::path& f) { writeBytes(f, std::string(3000, '\x5a') + "not a database"); }},
        {"a text file", [](const fs::path& f) { writeBytes(f, "bullets=40\n"); }},
        {"another program's database", [](const fs::path& f) { runSql(f, "CREATE TABLE scores(name, points)"); }},
        {"a kv table of other columns", [](const fs::path& f) { runSql(f, "CREATE TABLE kv(k TEXT PRIMARY KEY, v)"); }},
        {"a kv keyed by two columns",
         [](const fs::path& f) {
             // The three columns the store needs are there, but the key alone is not unique: two
             // profiles could each have a row for bullets.
             runSql(f,
                    "CREATE TABLE kv(key TEXT, kind INTEGER, value, profile TEXT, PRIMARY KEY(key, profile)) WITHOUT ROWID;"
                    "INSERT INTO kv VALUES('bullets', 0, 40, 'a')");
         }},
        {"a kv with a column every row must fill",
         [](const fs::path& f) {
             // A row inserted with just key, kind and value would be refused, since owner may not
             // be null and has no default.
             runSql(f,
                    "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value, owner TEXT NOT NULL) WITHOUT ROWID;"
                    "INSERT INTO kv VALUES('bullets', 0, 40, 'a')");
         }},
        {"a SQLite file cut short",
         [](const fs::path& f) {
             // The kv table itself is right here. The 2000 rows of 100 random bytes make the file
             // at least 200,000 bytes long, so cutting it in half loses many pages.
             runSql(f,
                    "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID;"
                    "CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                    "WHERE i < 2000) INSERT INTO filler SELECT randomblob(100) FROM n;");
             const std::string bytes = readBytes(f);
             writeBytes(f, bytes.substr(0, bytes.size() / 2));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and log, so the counts of one file and one line below are
        // for this case alone.
        testing::TempFolder dir;
        RecordingLog caseLog;
        const fs::path file = dir / "prefs.sqlite3";
        c.make(file);
        const std::string original = readBytes(file);

        // Taken on both sides of the open, so the stamp in the file name must lie between them
        // even if a second ticks over meanwhile.
        const std::string before = localStamp(std::time(nullptr));
        auto store = SqlitePreferenceStore::open(dir.path(), &caseLog);
        const std::string after = localStamp(std::time(nullptr));

        const auto aside = damagedFiles(dir.path());
        // One file exactly: no log or index is set aside where none was found.
        ASSERT_EQ(aside.size(), 1u);
        std::smatch stamp;
        const std::string asideName = aside[0].filename().string();
        ASSERT_TRUE(std::regex_match(asideName, stamp, std::regex(R"(prefs\.sqlite3\.damaged-(\d{8}-\d{6}))"))) << asideName;
        EXPECT_GE(stamp[1].str(), before);
        EXPECT_LE(stamp[1].str(), after);
        // Compared inside EXPECT_TRUE, so a failure prints the sentence and not thousands of raw
        // bytes.
        EXPECT_TRUE(readBytes(aside[0]) == original) << "the file set aside was changed";

        ASSERT_EQ(caseLog.lines().size(), 1u);
        EXPECT_THAT(caseLog.lines()[0], HasSubstr(file.string() + " is damaged"));
        EXPECT_THAT(caseLog.lines()[0], HasSubstr(aside[0].string()));
        EXPECT_EQ(store->setAsideAs(), aside[0]);
        // The notice ends with the bare file name on a line of its own, while the log line gives
        // the full path.
        EXPECT_THAT(store->playerNotice(), ::testing::EndsWith(" as\n" + asideName));

        EXPECT_FALSE(store->hasKey("bullets"));
        store->setInt("bullets", 5);
        store.reset();
        RecordingLog reopenLog;
        // The fresh store must itself be a valid file: it opens again without a log line and still
        // has the value.
        EXPECT_EQ(SqlitePreferenceStore::open(dir.path(), &reopenLog)->getInt("bullets"), 5);
        EXPECT_TRUE(reopenLog.lines().empty());
        // Checked a second time because a write, a close and another open have happened since.
        EXPECT_TRUE(readBytes(aside[0]) == original) << "the file set aside was changed";
    }
}

// The damage is in the log: a store that reads it and then closes copies it into the file and
// deletes the log, so what is set aside must be the three files exactly as they were found.
TEST_F(SqlitePreferenceStoreTest, ADamagedStoreWithALogIsSetAsideWithItsLogAndIndexUnchanged) {
    // Closing the connection that runs this moves the table into the main file. In the second case
    // the main file on its own is thus a good store with 40 bullets, and the fault shows only when
    // the log is read with it.
    constexpr const char* kvTable =
        "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
        "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID;"
        "INSERT INTO kv VALUES('bullets', 0, 40)";
    struct Case {
        const char* name;
        const char* setUp;
        const char* inTheLog;
    };
    const Case cases[] = {
        {"another program's tables, only in the log", "PRAGMA journal_mode = WAL",
         "PRAGMA wal_autocheckpoint = 0; CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)"},
        {"a kv of other columns in the log over a good file", kvTable,
         "PRAGMA wal_autocheckpoint = 0; DROP TABLE kv; CREATE TABLE kv(k TEXT PRIMARY KEY, v); INSERT INTO kv VALUES('a', 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder dir;
        RecordingLog caseLog;
        const fs::path file = dir / "prefs.sqlite3";
        runSqlLeavingTheLog(file, c.setUp, c.inTheLog);
        const std::vector<std::string> suffixes = {"", "-wal", "-shm"};
        std::vector<std::string> found;
        // Read before the store is opened, as opening a WAL database can already change the log
        // and its index.
        for (const std::string& suffix : suffixes) {
            ASSERT_TRUE(fs::is_regular_file(file.string() + suffix)) << suffix;
            found.push_back(readBytes(file.string() + suffix));
        }
        ASSERT_GT(found[1].size(), 0u) << "the log is empty";

        auto store = SqlitePreferenceStore::open(dir.path(), &caseLog);
        // One line for the whole set of three files, not one for each.
        ASSERT_EQ(caseLog.lines().size(), 1u);
        EXPECT_FALSE(store->hasKey("bullets"));
        const auto aside = damagedFiles(dir.path());
        // The three names come in no fixed order; the main file is the one that ends with the
        // stamp's digits.
        const auto main = std::find_if(aside.begin(), aside.end(), [](const fs::path& f) {
            return std::regex_match(f.filename().string(), std::regex(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6})"));
        });
        ASSERT_NE(main, aside.end());
        EXPECT_EQ(aside.size(), 3u);
        for (std::size_t i = 0; i < suffixes.size(); ++i) {
            // SQLite finds a log by adding -wal to the database's name, so the kept files must
            // share one stamp and number for the set to be opened again together.
            const fs::path kept = main->string() + suffixes[i];
            ASSERT_TRUE(fs::is_regular_file(kept)) << kept;
            EXPECT_TRUE(readBytes(kept) == found[i]) << kept << " differs from what was found";
        }
    }
}

// Each row of the result of sql on a database file, its columns joined by "|".
std::vector<std::string> rowsOf(const fs::path& file, const char* sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Opened for reading only, so a missing file is an error here and is not created by the check.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The statement is null when it could not be prepared; the result is then empty and the
    // expectation above has already failed.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            // A NULL column comes back as a null pointer, which std::string may not be built from.
            row += std::string(c ? "|" : "") + (text ? text : "<null>");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// What a newer version of the game may write: rows of its own beside the ones this version
// reads, a column or a table more. The store opens with every row it understands, and nothing
// it does (writes, deletions, deleteAll) changes the rest.
TEST_F(SqlitePreferenceStoreTest, AStoreANewerVersionWroteOpensAndKeepsWhatThisVersionDoesNotRead) {
    constexpr const char* kvTable = "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID;";
    // quote() writes each value as an SQL literal, so 40, '40', NULL and X'2800' stay
    // distinguishable and a changed type shows as well as a changed value.
    constexpr const char* theirBullets = "SELECT quote(key), quote(kind), quote(value) FROM kv WHERE key = 'bullets'";
    struct Case {
        const char* name;
        const char* table;
        const char* theirRows; // after the rows this version reads
        const char* kept; // what must stay as it was
        const char* logged; // the keys named on the log; null: no line
        bool bulletsAreTheirs; // the stock's own row is one this version does not read
        const char* afterWrites = nullptr; // a query of the rows this version wrote, and its result
        std::vector<std::string> written{};
    };
    // The first six cases make the bullets row unreadable for this version: 5000000000 is above
    // the 32-bit limit of 2147483647, a kind is NULL or unknown, or the value does not fit its
    // kind (0 integer, 1 float, 2 string). The other three leave bullets free and put the foreign
    // data in another row, a column or a table.
    const Case cases[] = {
        {"a value of 64 bits", kvTable, "INSERT INTO kv VALUES('bullets', 0, 5000000000)", theirBullets, "'bullets'", true},
        {"an integer kind holding text", kvTable, "INSERT INTO kv VALUES('bullets', 0, '40')", theirBullets, "'bullets'", true},
        {"a NULL kind", kvTable, "INSERT INTO kv VALUES('bullets', NULL, 40)", theirBullets, "'bullets'", true},
        {"an unknown kind", kvTable, "INSERT INTO kv VALUES('bullets', 3, X'2800')", theirBullets, "'bullets'", true},
        {"a float kind holding text", kvTable, "INSERT INTO kv VALUES('bullets', 1, 'many')", theirBullets, "'bullets'", true},
        {"a string kind holding bytes", kvTable, "INSERT INTO kv VALUES('bullets', 2, X'00ff')", theirBullets, "'bullets'", true},
        {"a key that is not text", kvTable, "INSERT INTO kv VALUES(X'0062', 0, 1)",
         "SELECT quote(key), quote(kind), quote(value) FROM kv WHERE typeof(key) <> 'text'", "X'0062'", false},
        {"a new column",
         "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value, changed INTEGER NOT NULL DEFAULT 0);",
         "UPDATE kv SET changed = 7; INSERT INTO kv VALUES('skin', 3, X'01', 9)",
         "SELECT quote(key), quote(kind), quote(value), changed FROM kv WHERE key = 'skin'",
         "'skin'",
         false,
         "SELECT key, changed FROM kv WHERE key IN ('bullets', 'curGun', 'zpn') ORDER BY key",
         {"bullets|0", "curGun|7", "zpn|7"}},
        {"a new table", kvTable, "CREATE TABLE skins(name TEXT, owned INTEGER); INSERT INTO skins VALUES('gold', 1)",
         "SELECT * FROM skins", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder dir;
        const fs::path file = dir / "prefs.sqlite3";
        // The columns are named in the insert, so the same text also works for the table with a
        // fourth column.
        const std::string made = std::string(c.table) +
                                 "INSERT INTO kv(key, kind, value) VALUES('curGun', 0, 3), ('zpn', 2, '638000'), "
                                 "('slider', 1, 0.5), ('lvl1', 0, 1);" +
                                 c.theirRows;
        runSql(file, made.c_str());
        const std::vector<std::string> kept = rowsOf(file, c.kept);
        // An empty result would equal another empty one later and prove nothing.
        ASSERT_FALSE(kept.empty());

        RecordingLog openLog;
        auto store = SqlitePreferenceStore::open(dir.path(), &openLog);
        EXPECT_TRUE(damagedFiles(dir.path()).empty());
        EXPECT_TRUE(store->setAsideAs().empty());
        EXPECT_EQ(store->playerNotice(), "");
        if (c.logged) {
            ASSERT_EQ(openLog.lines().size(), 1u);
            EXPECT_THAT(openLog.lines()[0],
                        HasSubstr(file.string() + " has 1 row this version of the game does not read (" + c.logged + ")"));
        } else {
            EXPECT_TRUE(openLog.lines().empty()) << openLog.lines().front();
        }
        EXPECT_EQ(store->getInt("curGun"), 3);
        EXPECT_EQ(store->getString("zpn"), "638000");
        EXPECT_EQ(store->getFloat("slider"), 0.5f);
        EXPECT_EQ(store->getInt("lvl1"), 1);
        // Where a bullets row exists that cannot be read, the key counts as absent, so the game
        // sees a first start.
        EXPECT_FALSE(store->hasKey("bullets"));

        // The game plays on: a first-start stock, shots, a gun chosen, a level key removed.
        store->setInt("bullets", 500);
        // Another type, a deletion and a new write on the same key: each could overwrite or remove
        // the foreign row if it went by the key alone.
        store->setString("bullets", "500");
        store->deleteKey("bullets");
        store->setInt("bullets", 499);
        // Within the session the written value reads back, even where the row on disk is left as
        // it was.
        EXPECT_EQ(store->getInt("bullets"), 499);
        store->setInt("curGun", 4);
        store->deleteKey("lvl1");
        store.reset();
        EXPECT_EQ(rowsOf(file, c.kept), kept);
        // Shows how rows are written with a column more: curGun is changed in place and keeps its
        // 7, where replacing the whole row would reset it to the default 0. bullets is a new row
        // and gets 0, and zpn was not touched.
        if (c.afterWrites) {
            EXPECT_EQ(rowsOf(file, c.afterWrites), c.written);
        }

        RecordingLog reopenLog;
        store = SqlitePreferenceStore::open(dir.path(), &reopenLog);
        // The foreign row is still there, so each open reports it again.
        EXPECT_EQ(reopenLog.lines().size(), c.logged ? 1u : 0u);
        EXPECT_EQ(store->getInt("curGun"), 4);
        EXPECT_FALSE(store->hasKey("lvl1"));
        // Where the foreign row kept its place, the 499 lasted for the session alone and bullets
        // is absent again; elsewhere it was stored.
        EXPECT_EQ(store->hasKey("bullets"), !c.bulletsAreTheirs);
        if (!c.bulletsAreTheirs) {
            EXPECT_EQ(store->getInt("bullets"), 499);
        }
        store->deleteAll();
        EXPECT_FALSE(store->hasKey("curGun"));
        store.reset();
        EXPECT_EQ(rowsOf(file, c.kept), kept) << "deleteAll removed or changed them";
        // deleteAll must still have removed the rows this version does read.
        EXPECT_TRUE(SqlitePreferenceStore::open(dir.path(), nullptr)->getString("zpn").empty());
    }
}

TEST_F(SqlitePreferenceStoreTest, ASetAsideNameAlreadyTakenGetsANumber) {
    writeBytes(storeFile(), "garbage");
    // Take the names of the next few seconds, so the open runs into one of them.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> taken;
    for (int s = 0; s < 10; ++s) {
        // Takes ten stamps, from now to nine seconds ahead, so a slow start of the open still
        // meets a taken name.
        taken.push_back(folder / ("prefs.sqlite3.damaged-" + localStamp(now + s)));
        writeBytes(taken.back(), "earlier damage");
    }
    auto store = SqlitePreferenceStore::open(folder.path(), &log);

    std::vector<fs::path> numbered;
    for (const fs::path& f : damagedFiles(folder.path()))
        if (std::regex_match(f.filename().string(), std::regex(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6}-1)")))
            numbered.push_back(f);
    ASSERT_EQ(numbered.size(), 1u);
    // The garbage went under the numbered name, and the loop below checks that no earlier file was
    // overwritten to make room.
    EXPECT_TRUE(readBytes(numbered[0]) == "garbage");
    for (const fs::path& f : taken) EXPECT_EQ(readBytes(f), "earlier damage") << f;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr(numbered[0].string()));
}

TEST_F(SqlitePreferenceStoreTest, AFolderThatCannotBeUsedIsAClearError) {
    SKIP_WHERE_LACKING(HostFileErrors);
    const fs::path regularFile = folder / "occupied";
    writeBytes(regularFile, "x");
    struct Case {
        fs::path dataDir;
        const char* reason;
    };
    // Running as root, permission bits stop nothing: a regular file in the way does.
    const Case cases[] = {
        {regularFile / "slidelock", "Not a directory"},
        {regularFile / "deeper" / "slidelock", "Not a directory"},
        {regularFile, "Not a directory"},
    };
    for (const Case& c : cases) {
        try {
            SqlitePreferenceStore::open(c.dataDir, &log);
            // Reached only when open did not throw.
            ADD_FAILURE() << "opened a store in " << c.dataDir;
        } catch (const StoreError& e) {
            // The message names the folder that was asked for, also when the obstacle is one or
            // two levels above it.
            EXPECT_EQ(std::string(e.what()), "cannot use data folder " + c.dataDir.string() + ": " + c.reason);
        }
    }
}

TEST_F(SqlitePreferenceStoreTest, SomethingElseInPlaceOfTheStoreFileIsAClearError) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string message;
    };
    const fs::path file = storeFile();
    // Neither this file nor its folder exists, which makes a link to it dangle.
    const fs::path outside = folder / "elsewhere" / "prefs.sqlite3";
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); },
         "cannot open preference store " + file.string() +
             ": there is a folder of that name; move it out of the data folder and start the game again"},
        {"a link to a folder",
         [&](const fs::path& f) {
             fs::create_directories(folder / "other-folder");
             // The link has the store's name but leads to a folder, and must give the same message
             // as a real folder there.
             fs::create_symlink(folder / "other-folder", f);
         },
         "cannot open preference store " + file.string() +
             ": there is a folder of that name; move it out of the data folder and start the game again"},
        {"a dangling link", [&](const fs::path& f) { fs::create_symlink(outside, f); },
         "cannot open preference store " + file.string() + ": it is a symbolic link to " + outside.string() +
             ", which does not exist, and the store would be made there, outside the data folder; remove the link "
             "or put the store it points to back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder / "elsewhere");
        // Clears what the case before put in place: this removes an empty folder or the link
        // itself, not what the link points to.
        fs::remove(file);
        c.make(file);
        try {
            SqlitePreferenceStore::open(folder.path(), &log);
            ADD_FAILURE() << "opened a store";
        } catch (const StoreError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // symlink_status does not follow links, so anything at all under that name would be found.
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << "made a file outside the data folder";
        // These obstacles are not treated as a damaged store: nothing is renamed.
        EXPECT_TRUE(damagedFiles(folder.path()).empty());
    }
}

// In a child process: SQLite keeps what it learnt of a file's locks per inode beyond the test.
TEST_F(SqlitePreferenceStoreTest, ADiskAlreadyFullAtOpenIsAClearError) {
    SKIP_WHERE_LACKING(Processes);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Stays as it is when no error is thrown, so the comparison at the end fails with a text
        // that says why.
        std::string outcome = "opened a store on a full disk";
        try {
            // Lives inside the try block, so the real file system is the default again before the
            // outcome is sent.
            FullDisk full;
            SqlitePreferenceStore::open(folder.path(), nullptr);
        } catch (const StoreError& e) {
            outcome = e.what();
        }
        const bool sent = ::write(pipeEnds[1], outcome.data(), outcome.size()) == static_cast<ssize_t>(outcome.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string outcome;
    char buffer[512];
    // Ends when the last writing end is closed, which is when the child exits, the parent having
    // closed its own. Reading comes before waiting, so a child with much to say cannot hang on a
    // full pipe.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(outcome, "cannot read preference store " + storeFile().string() +
                           ": the disk is full; free some space on it and start the game again");
}

// Runs work in a child process and returns what it reports: SQLite keeps what it learnt of a
// file's locks per inode beyond the test, and the child may give up being root.
std::string inChild(const std::function<std::string()>& work) {
    int pipeEnds[2];
    // Failures are returned as text, since ASSERT can be used only in functions that return void;
    // the caller's comparison then shows them.
    if (::pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string outcome;
        try {
            outcome = work();
        } catch (const std::exception& e) {
            // Turns the exception into the outcome, so the child still ends through _exit and does
            // not continue the test run.
            outcome = std::string("threw: ") + e.what();
        }
        const bool sent = ::write(pipeEnds[1], outcome.data(), outcome.size()) == static_cast<ssize_t>(outcome.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string outcome;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Added to the outcome so that a child that crashed or could not send its answer cannot match
    // an expected text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        outcome += " (the child ended with status " + std::to_string(status) + ")";
    return outcome;
}

// The store's files as a player finds them after the game once ran as another user (with sudo):
// one of them is not theirs to write. As root, which writes whatever the permission bits say,
// the child becomes an ordinary user that owns the folder and every file but that one.
TEST_F(SqlitePreferenceStoreTest, AStoreFileThePlayerCannotWriteIsAClearErrorNamingIt) {
    SKIP_WHERE_LACKING(Processes);
    constexpr uid_t kPlayer = 65534;
    const bool asRoot = ::geteuid() == 0;
    struct Case {
        const char* name;
        bool withLog; // left as a killed run leaves it
        // The suffix of the file to protect; empty means the store file itself.
        const char* unwritable;
    };
    const Case cases[] = {
        {"the store", false, ""},
        {"the store, its log left beside it", true, ""},
        {"the log", true, "-wal"},
        {"the log's index", true, "-shm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder dir;
        const fs::path file = dir / "prefs.sqlite3";
        const fs::path culprit = file.string() + c.unwritable;
        constexpr const char* kvTable =
            "PRAGMA journal_mode = WAL; CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID;"
            "INSERT INTO kv VALUES('bullets', 0, 40)";
        if (c.withLog) runSqlLeavingTheLog(file, kvTable, "PRAGMA wal_autocheckpoint = 0; INSERT INTO kv VALUES('curGun', 0, 3)");
        else runSql(file, kvTable);
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir.path())) files.push_back(entry.path());
        // Without a log the clean close has removed the -wal and -shm files, leaving one file;
        // with it there are three.
        ASSERT_EQ(files.size(), c.withLog ? 3u : 1u);
        if (asRoot) {
            // The player owns the folder and could create files in it, so the one protected file
            // is the sole obstacle.
            ASSERT_EQ(::chown(dir.path().c_str(), kPlayer, kPlayer), 0);
            for (const fs::path& f : files)
                ASSERT_EQ(::chown(f.c_str(), f == culprit ? 0 : kPlayer, f == culprit ? 0 : kPlayer), 0);
        }
        // Reading stays allowed, so the error has to come from the missing right to write. A test
        // not run as root owns the file itself and is stopped by the cleared owner bit.
        fs::permissions(culprit, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        std::vector<std::string> found;
        for (const fs::path& f : files) found.push_back(readBytes(f));

        // Giving up root cannot be undone, so it happens in the child. The group is changed first:
        // after setuid the process would no longer have the right to do it.
        const std::string outcome = inChild([&]() -> std::string {
            // The culprit's mode leaves its group and others no write either.
            if (asRoot && (::setgid(kPlayer) != 0 || ::setuid(kPlayer) != 0))
                return std::string("cannot become an ordinary user: ") + std::strerror(errno);
            try {
                SqlitePreferenceStore::open(dir.path(), nullptr);
                return "opened a store";
            } catch (const StoreError& e) {
                return e.what();
            }
        });
        // An empty suffix gives "the file" in the middle of the sentence, as the store has just
        // been named; for the log or its index the full path stands there. The commands at the end
        // name the culprit in every case.
        EXPECT_EQ(outcome,
                  "cannot write preference store " + file.string() + ": " +
                      (*c.unwritable ? culprit.string() : std::string("the file")) +
                      " cannot be written by this user (Permission denied); give it back to this user (sudo chown $USER " +
                      culprit.string() + ") or make it writable (chmod u+w " + culprit.string() + "), then start the game again");
        std::vector<fs::path> after;
        for (const auto& entry : fs::directory_iterator(dir.path())) after.push_back(entry.path());
        // The failed open must leave no new log, no probe file and no renamed store.
        EXPECT_EQ(after.size(), files.size()) << "files were added or set aside";
        for (std::size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(readBytes(files[i]) == found[i]) << files[i] << " changed";
    }
}

// The same as SQLite sees it when the checks before it find nothing: the file opens for reading
// only (a file system that refuses the write later than its permission check says).
class OpenedForReadingOnly {
public:
    OpenedForReadingOnly() {
        // Fetched before registering, so that openFile reaches the real file system and not
        // itself.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "slidelock-read-only";
        vfs_.xOpen = &openFile;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~OpenedForReadingOnly() { sqlite3_vfs_unregister(&vfs_); }
    OpenedForReadingOnly(const OpenedForReadingOnly&) = delete;
    OpenedForReadingOnly& operator=(const OpenedForReadingOnly&) = delete;

private:
    // What SQLite's own file system does when it may not open the file for writing.
    static int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        // Affects the database file alone; a log is opened as asked. Read-write and create are
        // taken out before read-only is put in, since the modes exclude each other. SQLite learns
        // from outFlags that it got the file for reading only.
        if (flags & SQLITE_OPEN_MAIN_DB) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        return real_->xOpen(real_, name, file, flags, outFlags);
    }

    static inline sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

TEST_F(SqlitePreferenceStoreTest, AStoreSqliteCanOpenOnlyForReadingIsAClearErrorNamingIt) {
    SKIP_WHERE_LACKING(Processes);
    // The store is a temporary and closes at the end of the statement, so the folder is free again
    // and the file complete before it is read.
    SqlitePreferenceStore::open(folder.path(), nullptr)->setInt("bullets", 40);
    const std::string found = readBytes(storeFile());
    const std::string outcome = inChild([&]() -> std::string {
        // Has to exist before the open, which picks up the default file system of that moment.
        OpenedForReadingOnly readOnly;
        try {
            SqlitePreferenceStore::open(folder.path(), nullptr);
            return "opened a store";
        } catch (const StoreError& e) {
            return e.what();
        }
    });
    // Here the text has no system reason in brackets, unlike the one for a file whose permission
    // bits forbid writing.
    EXPECT_EQ(outcome, "cannot write preference store " + storeFile().string() +
                           ": the file cannot be written by this user; give it back to this user (sudo chown $USER " +
                           storeFile().string() + ") or make it writable (chmod u+w " + storeFile().string() +
                           "), then start the game again");
    EXPECT_TRUE(readBytes(storeFile()) == found);
    // A file that cannot be written is not a damaged one and keeps its name.
    EXPECT_TRUE(damagedFiles(folder.path()).empty());
}

// Back to back, as automatic fire with a slow frame writes: the checkpoint thread copies the log
// back every 128 writes, and not one write may fail because of it.
TEST_F(SqlitePreferenceStoreTest, WritesNeverFailWhileTheCheckpointThreadCopiesTheLog) {
    auto store = SqlitePreferenceStore::open(folder.path(), &log);
    // Declared outside the try so that the handler can tell which write failed.
    std::int32_t i = 0;
    try {
        // 60,000 writes make 468 full rounds of 128, so the copying gets many chances to meet a
        // write.
        for (; i < 60'000; ++i) store->setInt("bullets", i);
    } catch (const StoreError& e) {
        FAIL() << "write " << i << " failed: " << e.what();
    }
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::open(folder.path(), &log)->getInt("bullets"), 59'999);
}

// What a checkpoint does to a write that meets it, made certain: the log's write lock is taken
// by another connection for a moment.
TEST_F(SqlitePreferenceStoreTest, AWriteWaitsOutALockHeldForAMoment) {
    SKIP_WHERE_LACKING(Threads);
    auto store = SqlitePreferenceStore::open(folder.path(), &log);
    store->setInt("bullets", 40);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first change.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The release needs its own thread, because this one is held inside setInt until the lock is
    // gone.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    EXPECT_NO_THROW(store->setInt("bullets", 39));
    // The thread uses the other connection, so it must be done before that is closed.
    release.join();
    sqlite3_close(other);
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::open(folder.path(), &log)->getInt("bullets"), 39);
}

TEST_F(SqlitePreferenceStoreTest, ASecondStoreOnTheFolderWaitsThenNamesTheFolderAndTheFirstWritesOn) {
    SKIP_WHERE_LACKING(FileLocks);
    auto first = SqlitePreferenceStore::open(folder.path(), &log);
    first->setInt("bullets", 40);
    const auto start = std::chrono::steady_clock::now();
    try {
        // A short wait keeps the test quick; the check after it makes sure the store really waited
        // that long before giving up.
        SqlitePreferenceStore::open(folder.path(), &log, {.forOtherCopy = std::chrono::milliseconds(200)});
        ADD_FAILURE() << "a second store opened on the folder";
    } catch (const StoreError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot use data folder " + folder.path().string() +
                                             ": another copy of the game is using it; close that copy and start again");
    }
    // Only a lower bound, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    // The refused open must not have harmed the first store: it still writes, and its last value
    // is in the file.
    first->setInt("bullets", 39);
    first.reset();
    EXPECT_EQ(SqlitePreferenceStore::open(folder.path(), &log)->getInt("bullets"), 39);
}

TEST_F(SqlitePreferenceStoreTest, ASecondStoreOnTheFolderOpensOnceTheFirstCloses) {
    SKIP_WHERE_LACKING(Threads);
    auto first = SqlitePreferenceStore::open(folder.path(), &log);
    first->setInt("bullets", 40);
    // Writes once more before closing, so the 38 read at the end shows that the second store read
    // the file after the first had finished with it.
    std::thread quitting([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first->setInt("bullets", 38);
        first.reset();
    });
    // The limit of ten seconds is far above the 100 ms the first store stays open, so a slow
    // machine does not fail the test.
    auto second = SqlitePreferenceStore::open(folder.path(), &log, {.forOtherCopy = std::chrono::seconds(10)});
    quitting.join();
    EXPECT_EQ(second->getInt("bullets"), 38);
}

TEST_F(SqlitePreferenceStoreTest, AWriteThatCannotBeKeptThrowsNamingTheKeyAndChangesNothing) {
    // Each of the five refused calls below waits for the lock this long, so the wait is kept
    // short.
    auto store = SqlitePreferenceStore::open(folder.path(), &log, {.forLock = std::chrono::milliseconds(20)});
    store->setInt("bullets", 40);
    store->setString("zpn", "1");

    // Another connection holding the write lock makes every write of ours fail at once.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Runs one write that must throw, and checks that the message holds both the given text and
    // the store's path.
    auto expectFailure = [&](const std::function<void()>& write, const std::string& named) {
        try {
            write();
            ADD_FAILURE() << "write of " << named << " succeeded";
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(named));
            EXPECT_THAT(e.what(), HasSubstr(storeFile().string()));
        }
    };
    expectFailure([&] { store->setInt("bullets", 39); }, "\"bullets\"");
    expectFailure([&] { store->setFloat("slider", 0.5f); }, "\"slider\"");
    expectFailure([&] { store->setString("zpn", "2"); }, "\"zpn\"");
    expectFailure([&] { store->deleteKey("bullets"); }, "\"bullets\"");
    // No single key is involved, so the message names the action.
    expectFailure([&] { store->deleteAll(); }, "delete all keys");
    // Reads after the refusals must show the old state: a value put in memory before the disk
    // refused it would show up here.
    EXPECT_EQ(store->getInt("bullets"), 40);
    EXPECT_FALSE(store->hasKey("slider"));
    EXPECT_EQ(store->getString("zpn"), "1");

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The store is not left in a failed state: once the lock is gone, the same write succeeds.
    store->setInt("bullets", 39);
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::open(folder.path(), &log)->getInt("bullets"), 39);
}

// Off the frame a write returns before it is on disk, but reads see it at once; one the disk
// refuses (another connection holds the write lock) is reported by flush, naming the key and the
// file, and the store writes on once the lock is gone.
TEST_F(SqlitePreferenceStoreTest, AWriteOffTheFrameIsReadAtOnceAndOneTheDiskRefusedIsReportedAfter) {
    SKIP_WHERE_LACKING(Threads); // without them the store writes before returning
    auto store =
        SqlitePreferenceStore::open(folder.path(), &log, {.forLock = std::chrono::milliseconds(20)}, StoreWrites::OffTheFrame);
    store->setInt("bullets", 40);
    // Gets the 40 onto the disk first, so the lock taken below meets the write of 39 alone.
    store->flush();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Must return without an error although the lock is held; the refusal comes out at the flush.
    store->setInt("bullets", 39);
    EXPECT_EQ(store->getInt("bullets"), 39);
    try {
        store->flush();
        ADD_FAILURE() << "the refused write went unreported";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"bullets\""));
        EXPECT_THAT(e.what(), HasSubstr(storeFile().string()));
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The error was handed over by the flush before, so this one has nothing left to report.
    EXPECT_NO_THROW(store->flush()) << "reported once";
    store->setInt("bullets", 38);
    store.reset(); // closing writes what is queued
    EXPECT_EQ(SqlitePreferenceStore::open(folder.path(), &log)->getInt("bullets"), 38);
}

} // namespace
} // namespace engine
