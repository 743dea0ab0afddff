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
#include <variant>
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

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const fs::path& dataDir, DebugLog* log, StoreWaits waits,
                                                                   StoreWrites writes) {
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
#ifndef __EMSCRIPTEN__
            if (writes == StoreWrites::OffTheFrame) store->writer_ = std::thread([s = store.get()] { s->writeQueued(); });
#else
            (void)writes; // a page has no threads
#endif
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
    if (writer_.joinable()) {
        {
            std::lock_guard lock(writeMutex_);
            stopping_ = true; // the thread writes what is queued first
        }
        queued_.notify_one();
        writer_.join();
    }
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

void SqlitePreferenceStore::apply(const Write& w) {
    const std::string_view key = w.key;
    switch (w.op) {
    case Write::Op::Set:
        if (const auto* i = std::get_if<std::int32_t>(&w.value)) {
            sqlite3_stmt* st = upsertFor(w.key, kKindInt);
            sqlite3_bind_int(st, 3, *i);
            commit(st, "store key", &key);
        } else if (const auto* f = std::get_if<float>(&w.value)) {
            sqlite3_stmt* st = upsertFor(w.key, kKindFloat);
            sqlite3_bind_double(st, 3, static_cast<double>(*f));
            commit(st, "store key", &key);
        } else {
            sqlite3_stmt* st = upsertFor(w.key, kKindString);
            bindText(st, 3, std::get<std::string>(w.value));
            commit(st, "store key", &key);
        }
        break;
    case Write::Op::Erase:
        bindText(erase_, 1, w.key);
        commit(erase_, "delete key", &key);
        break;
    case Write::Op::EraseAll: commit(eraseAll_, "delete all keys", nullptr); break;
    }
}

void SqlitePreferenceStore::throwWriteError(std::unique_lock<std::mutex>& lock) {
    if (writeError_.empty()) return;
    std::string what = std::exchange(writeError_, {});
    lock.unlock();
    throw StoreError(what);
}

void SqlitePreferenceStore::write(Write w) {
    if (!writer_.joinable()) {
        apply(w); // throws before the value in memory changes
    } else {
        std::unique_lock lock(writeMutex_);
        throwWriteError(lock);
        // A kill must not take more than the last frame's writes: the oldest write not yet on
        // disk is let to be no older than that.
        w.made = std::chrono::steady_clock::now();
        const auto limit = w.made - kMostUnwritten;
        auto olderWaiting = [&] {
            return (writing_ && writingSince_ < limit) || (!queue_.empty() && queue_.front().made < limit);
        };
        if (olderWaiting()) {
            ++writesThatWaited_;
            written_.wait(lock, [&] { return !olderWaiting() || !writeError_.empty(); });
        }
        throwWriteError(lock);
        queue_.push_back(w);
        lock.unlock();
        queued_.notify_one();
    }
    switch (w.op) {
    case Write::Op::Set:
        if (const auto* i = std::get_if<std::int32_t>(&w.value)) values_.setInt(w.key, *i);
        else if (const auto* f = std::get_if<float>(&w.value)) values_.setFloat(w.key, *f);
        else values_.setString(w.key, std::get<std::string>(w.value));
        break;
    case Write::Op::Erase: values_.erase(w.key); break;
    case Write::Op::EraseAll: values_.clear(); break;
    }
}

// Each batch is one transaction: one commit, however many writes came while the last was made.
void SqlitePreferenceStore::writeQueued() {
    std::vector<Write> batch;
    std::unique_lock lock(writeMutex_);
    while (true) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, with everything written
        batch.swap(queue_);
        writing_ = true;
        writingSince_ = batch.front().made;
        lock.unlock();
        std::string error;
        // A failed transaction names the writes it held back.
        auto run = [&](const char* sql) {
            if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return;
            const Write& first = batch.front();
            std::string what = first.op == Write::Op::EraseAll ? "cannot delete all keys"
                               : first.op == Write::Op::Erase  ? "cannot delete key \"" + first.key + "\""
                                                               : "cannot store key \"" + first.key + "\"";
            if (batch.size() > 1) what += " (and " + std::to_string(batch.size() - 1) + " later writes)";
            throw StoreError(what + " in preference store " + file_.string() + ": " + sqlite3_errmsg(db_));
        };
        try {
            run("BEGIN IMMEDIATE");
            try {
                for (const Write& w : batch) apply(w);
                run("COMMIT");
            } catch (...) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
        batch.clear();
        lock.lock();
        writing_ = false;
        if (!error.empty() && writeError_.empty()) writeError_ = error;
        written_.notify_all();
    }
}

std::uint64_t SqlitePreferenceStore::writesThatWaited() {
    std::lock_guard lock(writeMutex_);
    return writesThatWaited_;
}

void SqlitePreferenceStore::flush() {
    if (!writer_.joinable()) return;
    std::unique_lock lock(writeMutex_);
    written_.wait(lock, [&] { return (!writing_ && queue_.empty()) || !writeError_.empty(); });
    throwWriteError(lock);
}

void SqlitePreferenceStore::setInt(std::string_view key, std::int32_t value) {
    write({Write::Op::Set, std::string(key), value, {}});
}

void SqlitePreferenceStore::setFloat(std::string_view key, float value) { write({Write::Op::Set, std::string(key), value, {}}); }

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    write({Write::Op::Set, std::string(key), std::string(value), {}});
}

void SqlitePreferenceStore::deleteKey(std::string_view key) { write({Write::Op::Erase, std::string(key), {}, {}}); }

void SqlitePreferenceStore::deleteAll() { write({Write::Op::EraseAll, {}, {}, {}}); }

} // namespace engine
