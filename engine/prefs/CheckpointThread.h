// Copies the preference store's write-ahead log back into its file on a thread of its own: a
// checkpoint syncs both files and takes milliseconds, which must not land in the frame that
// made a write.
#pragma once
#include "engine/prefs/BusyWait.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// SQLite lets a checkpoint run beside the writes; each side may meet the other's lock of the
// log for a moment, which the busy handler waits out.
class CheckpointThread {
public:
    static constexpr unsigned kWritesPerCheckpoint = 128;

    // Null when its own connection to file cannot be opened, and always in a web page, which has
    // no threads; SQLite then checkpoints in the writes.
    static std::unique_ptr<CheckpointThread> start(const std::filesystem::path& file, std::chrono::milliseconds lockWait);

    // Stops the thread, letting a checkpoint under way finish, and closes its connection.
    ~CheckpointThread();
    CheckpointThread(const CheckpointThread&) = delete;
    CheckpointThread& operator=(const CheckpointThread&) = delete;

    // Counts one committed write; every kWritesPerCheckpoint of them wake the thread.
    void wrote();

private:
    CheckpointThread(sqlite3* db, std::chrono::milliseconds lockWait);
    void run();

    sqlite3* db_;
    sqlite::BusyWait busy_;
    std::mutex mutex_;
    std::condition_variable wake_;
    unsigned pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
