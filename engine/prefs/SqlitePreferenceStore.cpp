#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/prefs/StoreError.h"
#include "engine/services/Services.h"

#include <sqlite3.h>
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

[[noreturn]] void fail(sqlite3* db, int rc, const fs::path& file, std::string_view doing) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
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
            std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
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

// Checks that the file is a store of ours, prepares it for writing and reads it whole.
PreferenceMap inspectAndLoad(sqlite3* db, const fs::path& file, DebugLog* log) {
    std::string problem;
    eachRow(db, "PRAGMA quick_check", file, [&](sqlite3_stmt* st) {
        if (problem.empty() && columnText(st, 0) != "ok")
            problem = columnText(st, 0);
    });
    if (!problem.empty())
        throw Damaged("quick_check: " + problem);
    if (sqlite3_db_readonly(db, "main") == 1)
        throw StoreError("cannot write preference store " + file.string() + ": the file is read-only");
    // Judge the whole file before writing anything, so a file set aside is kept as it was found.
    const bool isNew = !checkSchema(db, file);
    PreferenceMap values = isNew ? PreferenceMap() : loadRows(db, file);

    std::string mode;
    eachRow(db, "PRAGMA journal_mode = WAL", file, [&](sqlite3_stmt* st) { mode = columnText(st, 0); });
    if (mode != "wal" && log)
        log->log("preference store " + file.string() + " stays in journal mode " + mode +
                 " (WAL is not available here); writes are slower but still kept");
    exec(db, "PRAGMA synchronous = NORMAL", file);
    if (isNew)
        exec(db, createTableSql, file);
    return values;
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
    for (int n = 1; taken(target) || taken(withSuffix(target, "-wal")) || taken(withSuffix(target, "-journal")); ++n)
        target = base + "-" + std::to_string(n);

    auto move = [&](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec)
            throw StoreError("cannot set aside damaged preference store " + from.string() + " as " + to.string() +
                             ": " + ec.message());
    };
    move(file, target);
    for (const char* journal : {"-wal", "-journal"})
        if (taken(withSuffix(file, journal)))
            move(withSuffix(file, journal), withSuffix(target, journal));
    std::error_code ignored; // the shared-memory index is rebuilt from the files
    fs::remove(withSuffix(file, "-shm"), ignored);
    return target;
}

} // namespace

// Copies the write-ahead log back into the database file on a thread of its own: a checkpoint
// syncs both files and takes milliseconds, which must not land in the frame that made a write.
// Writers never wait for it; SQLite lets a checkpoint run beside them.
class SqlitePreferenceStore::Checkpointer {
public:
    static constexpr unsigned writesPerCheckpoint = 128;

    // Null when its own connection cannot be opened; SQLite then checkpoints in the writes.
    static std::unique_ptr<Checkpointer> start(const fs::path& file) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return nullptr;
        }
        return std::unique_ptr<Checkpointer>(new Checkpointer(db));
    }

    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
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
    explicit Checkpointer(sqlite3* db) : db_(db), thread_([this] { run(); }) {}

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
    std::mutex mutex_;
    std::condition_variable wake_;
    unsigned pending_ = 0;
    bool stopping_ = false;
    std::thread thread_; // last: it starts running in the constructor
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const fs::path& dataDir, DebugLog* log) {
    checkFolder(dataDir);
    const fs::path file = dataDir / fileName;
    for (bool firstTry = true;; firstTry = false) {
        Connection connection(file);
        try {
            PreferenceMap values = inspectAndLoad(connection.get(), file, log);
            std::unique_ptr<SqlitePreferenceStore> store(
                new SqlitePreferenceStore(file, connection.release(), std::move(values)));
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
            store->checkpointer_ = Checkpointer::start(file);
            return store;
        } catch (const Damaged& damage) {
            if (!firstTry)
                throw StoreError("new preference store " + file.string() + " cannot be read: " + damage.what());
            connection.close();
            const fs::path aside = setAside(file);
            if (log)
                log->log("preference store " + file.string() + " is damaged (" + damage.what() + "); moved it to " +
                         aside.string() + " and started a new, empty store");
        }
    }
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, sqlite3* db, PreferenceMap values)
    : file_(std::move(file)), db_(db), values_(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    checkpointer_.reset(); // its connection must close before ours, which removes the log
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    sqlite3_close_v2(db_);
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
