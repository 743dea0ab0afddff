// The preference store of the desktop game: one SQLite file in the data folder, read once into
// memory at open; every write is committed (WAL, autocommit) before it returns, so it survives
// a crash of the process (all but a write to a key whose row a newer version wrote, see open).
#pragma once
#include "engine/prefs/BusyWait.h"
#include "engine/prefs/PreferenceMap.h"
#include "engine/prefs/PreferenceStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class CheckpointThread;
class DebugLog;
class FolderLock;

// How long opening and writing the store wait for others before giving up.
struct StoreWaits {
    // For another copy of the game to let go of the data folder (one that is just quitting).
    std::chrono::milliseconds forOtherCopy{1000};
    // For a lock on the file held by a checkpoint or by a tool reading the file. A checkpoint
    // holds one for microseconds; this only ends a wait on something that never lets go.
    std::chrono::milliseconds forLock{1000};
};

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* fileName = "prefs.sqlite3";

    // Opens (creating the folder and the file if needed) dataDir/prefs.sqlite3 and reads the
    // rows this version understands. A store a newer version wrote opens: its other rows (new
    // kinds, values of a new width or type, keys that are not text) and its other tables and
    // columns are kept as they are and named once on log; a write or deletion of such a key
    // changes only the value in memory, which lasts until the store closes, and deleteAll
    // leaves those rows too. A file this version cannot use at all (not SQLite, failing its
    // quick check, no table kv, a kv without the key, kind and value columns keyed by key, or
    // with a column a new row must fill) is renamed aside to
    // prefs.sqlite3.damaged-YYYYMMDD-HHMMSS[-N], reported on log (which may be null) and
    // replaced by an empty store (see setAsideAs and playerNotice); it is never overwritten.
    // The folder is held by this store until it closes: a second store on it (another copy of
    // the game) waits waits.forOtherCopy and then fails naming the folder.
    // Throws StoreError when the folder cannot be created, written or held, or the file cannot
    // be opened for writing (a folder or a dangling symbolic link in its place, a file this
    // user may not write, a full disk).
    static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& dataDir, DebugLog* log,
                                                       StoreWaits waits = {});

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Where open moved the file it found and could not use; empty when it moved none.
    const std::filesystem::path& setAsideAs() const { return setAsideAs_; }
    // What to tell the player when open set the file aside (their progress is not lost but is
    // not there either), naming the file it was moved to: three short lines for a dialog;
    // empty otherwise.
    std::string playerNotice() const;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;

    // Each throws StoreError naming the key when SQLite does not commit the write; the value
    // in memory is then left as it was, so reads keep matching the disk.
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

private:
    SqlitePreferenceStore(std::filesystem::path file, PreferenceMap values, std::chrono::milliseconds lockWait);

    sqlite3_stmt* upsertFor(std::string_view key, int kind);
    // Runs a prepared write; on failure throws StoreError naming the action, the key (when given)
    // and the file.
    void commit(sqlite3_stmt* statement, const char* action, const std::string_view* key);

    std::filesystem::path file_;
    std::filesystem::path setAsideAs_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    PreferenceMap values_;
    sqlite::BusyWait busy_;
    // Let go last, once both connections have closed and the files are complete.
    std::unique_ptr<FolderLock> folderLock_;
    // Destroyed first (declared last): it holds a connection of its own to the same file.
    std::unique_ptr<CheckpointThread> checkpointer_;
};

} // namespace engine
