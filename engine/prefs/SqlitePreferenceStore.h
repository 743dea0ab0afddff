// The preference store of the desktop game: one SQLite file in the data folder, read once into
// memory at open; every write is committed (WAL) before it returns, so it survives a crash of the
// process (all but a write to a key whose row a newer version wrote, see open), or, written off
// the frame (StoreWrites::OffTheFrame), by a thread of its own soon after.
#pragma once
#include "engine/prefs/BusyWait.h"
#include "engine/prefs/PreferenceMap.h"
#include "engine/prefs/PreferenceStore.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// When a write reaches the disk.
enum class StoreWrites {
    // Before it returns: a write that returned survives a kill of the process.
    BeforeReturning,
    // On a thread of the store's own, so that a write never holds up the frame that made it (a
    // commit usually takes some 20 µs, but now and then milliseconds). Reads see each write at
    // once. A kill loses at most the writes of the last kMostUnwritten (a frame at 60 a second):
    // a write waits for older ones to reach the disk first. A write the disk refused is reported
    // by the next write (which is then not made), or by flush, as the StoreError it raised; the
    // values in memory keep it.
    // Where there are no threads (a web page) the writes are made before returning.
    OffTheFrame,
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
    static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& dataDir, DebugLog* log, StoreWaits waits = {},
                                                       StoreWrites writes = StoreWrites::BeforeReturning);

    // With StoreWrites::OffTheFrame: how old the oldest write not yet on disk may be when a new
    // write is made.
    static constexpr std::chrono::microseconds kMostUnwritten{16'667};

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

    // Returns once every write made so far is on disk; throws the StoreError of one the disk
    // refused since the last write. Closing the store flushes it (and drops such an error).
    void flush();
    // Off the frame: the writes that waited for an older one to reach the disk (for benchmarks).
    std::uint64_t writesThatWaited();

private:
    // A write as the thread makes it.
    struct Write {
        enum class Op { Set, Erase, EraseAll } op;
        std::string key;
        PreferenceValue value;
        std::chrono::steady_clock::time_point made;
    };

    SqlitePreferenceStore(std::filesystem::path file, PreferenceMap values, std::chrono::milliseconds lockWait);

    sqlite3_stmt* upsertFor(std::string_view key, int kind);
    // Commits one write; throws StoreError as commit does.
    void apply(const Write& write);
    // Makes the write now, or hands it to the writer thread.
    void write(Write w);
    void writeQueued(); // the writer thread
    // Throws the writer thread's error, if it met one. Under writeMutex_.
    void throwWriteError(std::unique_lock<std::mutex>& lock);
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

    // Off the frame: the writes queued for the writer thread, and the batch it is writing.
    std::mutex writeMutex_;
    std::condition_variable queued_, written_;
    std::vector<Write> queue_;
    bool writing_ = false; // a batch is being written
    std::chrono::steady_clock::time_point writingSince_; // when the oldest write of that batch was made
    std::string writeError_; // the first refused write's StoreError, not yet reported
    bool stopping_ = false;
    std::uint64_t writesThatWaited_ = 0;
    std::thread writer_; // joined in the destructor, before anything else closes
};

} // namespace engine
