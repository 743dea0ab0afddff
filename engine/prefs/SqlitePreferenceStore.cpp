#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/prefs/StoreError.h"
#include "engine/core/DebugLog.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The kind column holds the index of the value's alternative in PreferenceValue.
constexpr int kindInt = 0;
constexpr int kindFloat = 1;
constexpr int kindString = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kindInt, PreferenceValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<kindFloat, PreferenceValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kindString, PreferenceValue>, std::string>);

constexpr const char* createTableSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID";
constexpr const char* upsertSql =
    "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* eraseSql = "DELETE FROM kv WHERE key = ?1";
constexpr const char* eraseAllSql = "DELETE FROM kv";

// The file holds something other than a store of ours: set it aside and start afresh.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite says "disk I/O error" when the shared-memory index cannot grow on a full disk.
bool isDiskFull(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL)
        return true;
    if (primary != SQLITE_IOERR || !db)
        return false;
    const int error = sqlite3_system_errno(db);
    return error == ENOSPC || error == EDQUOT;
}

std::string reasonFor(sqlite3* db, int rc) {
    if (isDiskFull(db, rc))
        return "the disk is full; free some space on it and start the game again";
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

[[noreturn]] void fail(sqlite3* db, int rc, const fs::path& file, std::string_view doing) {
    std::string reason = reasonFor(db, rc);
    if (isDamage(rc))
        throw Damaged(reason);
    throw StoreError("cannot " + std::string(doing) + " preference store " + file.string() + ": " + reason);
}

class Connection {
public:
    explicit Connection(const fs::path& file) {
        const int rc = sqlite3_open_v2(file.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            std::string reason = reasonFor(db_, rc);
            close();
            throw StoreError("cannot open preference store " + file.string() + ": " + reason);
        }
        sqlite3_extended_result_codes(db_, 1);
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }
    sqlite3* release() { return std::exchange(db_, nullptr); }
    void close() {
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql, const fs::path& file) {
        const int rc = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
        if (rc != SQLITE_OK)
            fail(db, rc, file, "read");
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    operator sqlite3_stmt*() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

std::string_view columnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string_view();
}

// Calls onRow for each row of a read-only statement; read errors that mean damage throw Damaged.
template <class OnRow>
void eachRow(sqlite3* db, const char* sql, const fs::path& file, OnRow onRow) {
    Statement st(db, sql, file);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        onRow(static_cast<sqlite3_stmt*>(st));
    if (rc != SQLITE_DONE)
        fail(db, rc, file, "read");
}

void exec(sqlite3* db, const char* sql, const fs::path& file) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc, file, "set up");
}

void checkFolder(const fs::path& dataDir) {
    auto refuse = [&](const std::string& reason) {
        throw StoreError("cannot use data folder " + dataDir.string() + ": " + reason);
    };
    if (dataDir.empty())
        refuse("no folder given");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec)
        refuse(ec.message());
    if (!fs::is_directory(dataDir, ec))
        refuse(std::make_error_code(std::errc::not_a_directory).message());
    if (::access(dataDir.c_str(), W_OK | X_OK) != 0)
        refuse(std::generic_category().message(errno));
}

// A lock on the data folder itself, so a second copy of the game cannot write the same store
// underneath the first. The kernel drops it when the process dies, however it dies.
int holdFolder(const fs::path& dataDir, std::chrono::milliseconds wait) {
    const int fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw StoreError("cannot use data folder " + dataDir.string() + ": " + std::generic_category().message(errno));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return fd; // a file system without locks: go on unguarded, as SQLite itself would
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            throw StoreError("cannot use data folder " + dataDir.string() +
                             ": another copy of the game is using it; close that copy and start again");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fd;
}

// SQLite opens whatever is at the store's name: a folder fails with a bare "unable to open
// database file", and a dangling link makes it create the store wherever the link points.
void checkStoreFile(const fs::path& file) {
    auto refuse = [&](const std::string& reason) {
        throw StoreError("cannot open preference store " + file.string() + ": " + reason);
    };
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    if (link.type() == fs::file_type::not_found)
        return;
    const fs::file_status target = fs::status(file, ec);
    if (link.type() == fs::file_type::symlink && target.type() == fs::file_type::not_found)
        refuse("it is a symbolic link to " + fs::read_symlink(file, ec).string() +
               ", which does not exist, and the store would be made there, outside the data folder; remove the "
               "link or put the store it points to back");
    if (target.type() == fs::file_type::directory)
        refuse("there is a folder of that name; move it out of the data folder and start the game again");
}

// True when the file holds our table; false for an empty database, which becomes a new store.
bool checkSchema(sqlite3* db, const fs::path& file) {
    int tables = 0;
    bool hasKv = false;
    eachRow(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", file, [&](sqlite3_stmt* st) {
        ++tables;
        hasKv = hasKv || columnText(st, 0) == "kv";
    });
    if (!hasKv) {
        if (tables > 0)
            throw Damaged("it has no table kv");
        return false;
    }
    std::string columns;
    bool keyed = false;
    eachRow(db, "PRAGMA table_info(kv)", file, [&](sqlite3_stmt* st) {
        if (!columns.empty())
            columns += ", ";
        columns += columnText(st, 1);
        keyed = keyed || (columnText(st, 1) == "key" && sqlite3_column_int(st, 5) == 1);
    });
    if (columns != "key, kind, value" || !keyed)
        throw Damaged("table kv has the columns (" + columns + ") instead of (key, kind, value) keyed by key");
    return true;
}

PreferenceMap loadRows(sqlite3* db, const fs::path& file) {
    PreferenceMap values;
    eachRow(db, "SELECT key, kind, value FROM kv", file, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT)
            throw Damaged("table kv has a key that is not text");
        const std::string_view key = columnText(st, 0);
        auto bad = [&](const char* what) { throw Damaged("key \"" + std::string(key) + "\" has " + what); };
        if (sqlite3_column_type(st, 1) != SQLITE_INTEGER)
            bad("no kind");
        const int valueType = sqlite3_column_type(st, 2);
        switch (sqlite3_column_int64(st, 1)) {
        case kindInt: {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (valueType != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                bad("an integer kind but no 32-bit integer value");
            values.setInt(key, static_cast<std::int32_t>(v));
            break;
        }
        case kindFloat:
            // SQLite stores a NaN as NULL.
            if (valueType == SQLITE_NULL)
                values.setFloat(key, std::numeric_limits<float>::quiet_NaN());
            else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
                values.setFloat(key, static_cast<float>(sqlite3_column_double(st, 2)));
            else
                bad("a float kind but no number value");
            break;
        case kindString:
            if (valueType != SQLITE_TEXT)
                bad("a string kind but no text value");
            values.setString(key, columnText(st, 2));
            break;
        default:
            bad("an unknown kind");
        }
    });
    return values;
}

struct Inspected {
    bool isNew = false;
    PreferenceMap values;
};

// Checks that the file is a store of ours and reads it whole, writing nothing. The connection
// must be one of openForInspection, so a file found damaged is left as it was found.
Inspected inspectAndLoad(sqlite3* db, const fs::path& file) {
    std::string problem;
    eachRow(db, "PRAGMA quick_check", file, [&](sqlite3_stmt* st) {
        if (problem.empty() && columnText(st, 0) != "ok")
            problem = columnText(st, 0);
    });
    if (!problem.empty())
        throw Damaged("quick_check: " + problem);
    Inspected found;
    found.isNew = !checkSchema(db, file);
    if (!found.isNew)
        found.values = loadRows(db, file);
    return found;
}

// Reading in exclusive locking mode keeps the log's index in memory, so the -shm file is never
// opened; with no checkpoint on close the file and its -wal stay as they were too.
void openForInspection(sqlite3* db, const fs::path& file) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    exec(db, "PRAGMA locking_mode = EXCLUSIVE", file);
}

// Sets the writer's connection up: WAL, NORMAL syncs and the table of a new store.
void prepareForWriting(sqlite3* db, const fs::path& file, bool isNew, DebugLog* log) {
    if (sqlite3_db_readonly(db, "main") == 1)
        throw StoreError("cannot write preference store " + file.string() + ": the file is read-only");
    std::string mode;
    eachRow(db, "PRAGMA journal_mode = WAL", file, [&](sqlite3_stmt* st) { mode = columnText(st, 0); });
    if (mode != "wal" && log)
        log->log("preference store " + file.string() + " stays in journal mode " + mode +
                 " (WAL is not available here); writes are slower but still kept");
    exec(db, "PRAGMA synchronous = NORMAL", file);
    if (isNew)
        exec(db, createTableSql, file);
}

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool taken(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path withSuffix(const fs::path& path, const char* suffix) { return fs::path(path.string() + suffix); }

// Moves the damaged file (and any journal that SQLite would replay into a new file) to a
// name that nothing else uses; returns that name.
fs::path setAside(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + localStamp();
    fs::path target = base;
    auto anyTaken = [](const fs::path& name) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (taken(withSuffix(name, suffix)))
                return true;
        return false;
    };
    for (int n = 1; anyTaken(target); ++n)
        target = base + "-" + std::to_string(n);

    auto move = [&](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec)
            throw StoreError("cannot set aside damaged preference store " + from.string() + " as " + to.string() +
                             ": " + ec.message());
    };
    move(file, target);
    for (const char* companion : {"-wal", "-shm", "-journal"})
        if (taken(withSuffix(file, companion)))
            move(withSuffix(file, companion), withSuffix(target, companion));
    return target;
}

} // namespace

// Copies the write-ahead log back into the database file on a thread of its own: a checkpoint
// syncs both files and takes milliseconds, which must not land in the frame that made a write.
// SQLite lets a checkpoint run beside the writes; each side may meet the other's lock of the log
// for a moment, which the busy handler waits out.
class SqlitePreferenceStore::Checkpointer {
public:
    static constexpr unsigned writesPerCheckpoint = 128;

    // Null when its own connection cannot be opened; SQLite then checkpoints in the writes.
    static std::unique_ptr<Checkpointer> start(const fs::path& file, std::chrono::milliseconds lockWait) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return nullptr;
        }
        std::unique_ptr<Checkpointer> checkpointer(new Checkpointer(db, lockWait));
        if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return nullptr;
        checkpointer->startThread();
        return checkpointer;
    }

    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
        sqlite3_close_v2(db_);
    }

    void wrote() {
        {
            std::lock_guard lock(mutex_);
            if (++pending_ < writesPerCheckpoint)
                return;
        }
        wake_.notify_one();
    }

private:
    Checkpointer(sqlite3* db, std::chrono::milliseconds lockWait) : db_(db), busy_{lockWait, {}} {
        sqlite3_busy_handler(db_, &SqlitePreferenceStore::waitWhileBusy, &busy_);
    }
    void startThread() { thread_ = std::thread([this] { run(); }); }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || pending_ >= writesPerCheckpoint; });
            if (stopping_)
                return;
            pending_ = 0;
            lock.unlock();
            // A failed checkpoint loses nothing: the frames stay in the log for the next one.
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    sqlite3* db_;
    BusyWait busy_;
    std::mutex mutex_;
    std::condition_variable wake_;
    unsigned pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// The writer and the checkpoint each take a lock of the log for a moment (the checkpoint also
// when it finds the log's index being rewritten under it); without a busy handler SQLite fails
// the other one at once with "database is locked". Poll finely, as such a lock lasts
// microseconds, and give up only after the whole wait.
int SqlitePreferenceStore::waitWhileBusy(void* wait, int count) {
    auto& busy = *static_cast<BusyWait*>(wait);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0)
        busy.since = now;
    else if (now - busy.since >= busy.limit)
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(count < 50 ? 20 : 1000));
    return 1;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const fs::path& dataDir, DebugLog* log,
                                                                   StoreWaits waits) {
    checkFolder(dataDir);
    struct FolderLock {
        int fd;
        ~FolderLock() {
            if (fd >= 0)
                ::close(fd);
        }
    } folder{holdFolder(dataDir, waits.forOtherCopy)};
    const fs::path file = dataDir / fileName;
    checkStoreFile(file);
    for (bool firstTry = true;; firstTry = false) {
        try {
            Inspected found;
            {
                BusyWait busy{waits.forLock, {}};
                Connection inspection(file);
                sqlite3_busy_handler(inspection.get(), &waitWhileBusy, &busy);
                openForInspection(inspection.get(), file);
                found = inspectAndLoad(inspection.get(), file);
            }
            std::unique_ptr<SqlitePreferenceStore> store(
                new SqlitePreferenceStore(file, std::move(found.values), waits.forLock));
            store->db_ = Connection(file).release();
            sqlite3_busy_handler(store->db_, &waitWhileBusy, &store->busy_);
            prepareForWriting(store->db_, file, found.isNew, log);
            auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
                const int rc = sqlite3_prepare_v3(store->db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
                if (rc != SQLITE_OK)
                    fail(store->db_, rc, file, "prepare");
            };
            prepare(upsertSql, &store->upsert_);
            prepare(eraseSql, &store->erase_);
            prepare(eraseAllSql, &store->eraseAll_);
            // SQLite's own checkpoint in the writes stays on as a backstop: it fires only when
            // writes come too fast for the log ever to be wholly copied back and restarted.
            store->checkpointer_ = Checkpointer::start(file, waits.forLock);
            store->folderLock_ = std::exchange(folder.fd, -1);
            return store;
        } catch (const Damaged& damage) {
            if (!firstTry)
                throw StoreError("new preference store " + file.string() + " cannot be read: " + damage.what());
            const fs::path aside = setAside(file);
            if (log)
                log->log("preference store " + file.string() + " is damaged (" + damage.what() + "); moved it to " +
                         aside.string() + " and started a new, empty store");
        }
    }
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, PreferenceMap values, std::chrono::milliseconds lockWait)
    : file_(std::move(file)), values_(std::move(values)), busy_{lockWait, {}} {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    checkpointer_.reset(); // its connection must close before ours, which removes the log
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    sqlite3_close_v2(db_);
    if (folderLock_ >= 0)
        ::close(folderLock_); // last: the files are complete once both connections have closed
}

std::int32_t SqlitePreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    return values_.getInt(key, defaultValue);
}

float SqlitePreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return values_.getFloat(key, defaultValue);
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    return values_.getString(key, defaultValue);
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const { return values_.contains(key); }

namespace {

void bindText(sqlite3_stmt* st, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty string.
    sqlite3_bind_text64(st, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

sqlite3_stmt* SqlitePreferenceStore::upsertFor(std::string_view key, int kind) {
    bindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, kind);
    return upsert_;
}

void SqlitePreferenceStore::commit(sqlite3_stmt* statement, const char* action, const std::string_view* key) {
    const int rc = sqlite3_step(statement);
    std::string reason = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement); // the texts were bound without copying
    if (rc != SQLITE_DONE) {
        std::string what = std::string("cannot ") + action;
        if (key)
            what += " \"" + std::string(*key) + "\"";
        throw StoreError(what + " in preference store " + file_.string() + ": " + reason);
    }
    if (checkpointer_)
        checkpointer_->wrote();
}

void SqlitePreferenceStore::setInt(std::string_view key, std::int32_t value) {
    sqlite3_stmt* st = upsertFor(key, kindInt);
    sqlite3_bind_int(st, 3, value);
    commit(st, "store key", &key);
    values_.setInt(key, value);
}

void SqlitePreferenceStore::setFloat(std::string_view key, float value) {
    sqlite3_stmt* st = upsertFor(key, kindFloat);
    sqlite3_bind_double(st, 3, static_cast<double>(value));
    commit(st, "store key", &key);
    values_.setFloat(key, value);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    sqlite3_stmt* st = upsertFor(key, kindString);
    bindText(st, 3, value);
    commit(st, "store key", &key);
    values_.setString(key, value);
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
    bindText(erase_, 1, key);
    commit(erase_, "delete key", &key);
    values_.erase(key);
}

void SqlitePreferenceStore::deleteAll() {
    commit(eraseAll_, "delete all keys", nullptr);
    values_.clear();
}

} // namespace engine
