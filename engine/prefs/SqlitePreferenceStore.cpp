#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/DebugLog.h"
#include "engine/prefs/CheckpointThread.h"
#include "engine/prefs/SqliteCalls.h"
#include "engine/prefs/StoreError.h"
#include "engine/prefs/StoreFileCheck.h"
#include "engine/prefs/StoreInspection.h"
#include "engine/prefs/StoreSchema.h"
#include "engine/prefs/StoreSetAside.h"

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;
using sqlite::BusyWait;
using sqlite::Connection;
using sqlite::Damaged;
using sqlite::waitWhileBusy;
using namespace storeSchema;

namespace {

// Sets the writer's connection up: WAL, NORMAL syncs and the table of a new store.
void prepareForWriting(sqlite3* db, const fs::path& file, bool isNew, DebugLog* log) {
    std::string mode;
    sqlite::eachRow(db, "PRAGMA journal_mode = WAL", file, [&](sqlite3_stmt* st) { mode = sqlite::columnText(st, 0); });
    if (mode != "wal" && log)
        log->log("preference store " + file.string() + " stays in journal mode " + mode +
                 " (WAL is not available here); writes are slower but still kept");
    sqlite::exec(db, "PRAGMA synchronous = NORMAL", file);
#ifdef __EMSCRIPTEN__
    // A web page copies its files whole to the browser's storage after the writes: keep the log
    // to some sixteen pages (checkpointed here, as the page has no checkpoint thread) so each
    // copy stays small, not the 4 MB that SQLite lets a log grow to.
    sqlite::exec(db, "PRAGMA wal_autocheckpoint = 16", file);
    sqlite::exec(db, "PRAGMA journal_size_limit = 65536", file);
#endif
    if (isNew) sqlite::exec(db, createTableSql, file);
}

// A newer version's rows: named (a few of them) once at open, as no write of ours reaches them.
std::string otherRowsLine(const fs::path& file, const std::vector<std::string>& keys) {
    constexpr std::size_t kNamed = 5;
    std::string names;
    for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i) names += (i ? ", " : "") + keys[i];
    if (keys.size() > kNamed) names += " and " + std::to_string(keys.size() - kNamed) + " more";
    return "preference store " + file.string() + " has " + std::to_string(keys.size()) + (keys.size() == 1 ? " row" : " rows") +
           " this version of the game does not read (" + names +
           "), written by a newer version; they are kept as they are, and this version's values for those keys last "
           "only until the game closes";
}

} // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const fs::path& dataDir, DebugLog* log, StoreWaits waits) {
    checkDataFolder(dataDir);
    auto folder = std::make_unique<FolderLock>(dataDir, waits.forOtherCopy);
    const fs::path file = dataDir / fileName;
    checkStoreFile(file);
    fs::path setAsideAs;
    for (bool firstTry = true;; firstTry = false) {
        try {
            InspectedStore found;
            {
                BusyWait busy{waits.forLock, {}};
                Connection inspection(file);
                // SQLite falls back to reading a file it may not write, and then fails on its
                // first lock as "disk I/O error". The checks before found no reason for it.
                if (sqlite3_db_readonly(inspection.get(), "main") == 1) throw StoreError(unwritableStoreMessage(file, file, 0));
                sqlite3_busy_handler(inspection.get(), &waitWhileBusy, &busy);
                openForInspection(inspection.get(), file);
                found = inspectAndLoad(inspection.get(), file);
            }
            std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, std::move(found.values), waits.forLock));
            store->db_ = Connection(file).release();
            sqlite3_busy_handler(store->db_, &waitWhileBusy, &store->busy_);
            prepareForWriting(store->db_, file, found.isNew, log);
            auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
                const int rc = sqlite3_prepare_v3(store->db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
                if (rc != SQLITE_OK) sqlite::fail(store->db_, rc, file, "prepare");
            };
            // Only a row of a newer version's makes a write look at the row it replaces.
            prepare(found.otherTextKeys ? guardedUpsertSql : upsertSql, &store->upsert_);
            prepare(eraseSql, &store->erase_);
            prepare(eraseAllSql, &store->eraseAll_);
            // SQLite's own checkpoint in the writes stays on as a backstop: it fires only when
            // writes come too fast for the log ever to be wholly copied back and restarted.
            store->checkpointer_ = CheckpointThread::start(file, waits.forLock);
            store->folderLock_ = std::move(folder);
            store->setAsideAs_ = std::move(setAsideAs);
            if (!found.otherKeys.empty() && log) log->log(otherRowsLine(file, found.otherKeys));
            return store;
        } catch (const Damaged& damage) {
            if (!firstTry) throw StoreError("new preference store " + file.string() + " cannot be read: " + damage.what());
            setAsideAs = setAsideDamagedStore(file);
            if (log)
                log->log("preference store " + file.string() + " is damaged (" + damage.what() + "); moved it to " +
                         setAsideAs.string() + " and started a new, empty store");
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
    folderLock_.reset(); // last: the files are complete once both connections have closed
}

std::string SqlitePreferenceStore::playerNotice() const {
    if (setAsideAs_.empty()) return {};
    return "Your saved progress could not be read;\nit is kept in the data folder as\n" + setAsideAs_.filename().string();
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
        if (key) what += " \"" + std::string(*key) + "\"";
        throw StoreError(what + " in preference store " + file_.string() + ": " + reason);
    }
    if (checkpointer_) checkpointer_->wrote();
}

void SqlitePreferenceStore::setInt(std::string_view key, std::int32_t value) {
    sqlite3_stmt* st = upsertFor(key, kKindInt);
    sqlite3_bind_int(st, 3, value);
    commit(st, "store key", &key);
    values_.setInt(key, value);
}

void SqlitePreferenceStore::setFloat(std::string_view key, float value) {
    sqlite3_stmt* st = upsertFor(key, kKindFloat);
    sqlite3_bind_double(st, 3, static_cast<double>(value));
    commit(st, "store key", &key);
    values_.setFloat(key, value);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    sqlite3_stmt* st = upsertFor(key, kKindString);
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
