/*
 * Runs SQLite checkpoints on a thread with its own connection. The writer reports commits through
 * wrote(), which counts them under the mutex and wakes run() at the threshold.
 */
#include "engine/prefs/CheckpointThread.h"

#include <sqlite3.h>

namespace engine {

std::unique_ptr<CheckpointThread> CheckpointThread::start(const std::filesystem::path& file, std::chrono::milliseconds lockWait) {
#ifdef __EMSCRIPTEN__
    // A web page has no threads (without -pthread): the writes checkpoint for themselves.
    (void)file;
    (void)lockWait;
    return nullptr;
#endif
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it must still be
        // closed.
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<CheckpointThread> checkpointer(new CheckpointThread(db, lockWait));
    // On failure the destructor closes the connection; the thread has not started, hence its
    // joinable check.
    if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return nullptr;
    checkpointer->thread_ = std::thread([raw = checkpointer.get()] { raw->run(); });
    return checkpointer;
}

CheckpointThread::CheckpointThread(sqlite3* db, std::chrono::milliseconds lockWait) : db_(db), busy_{lockWait, {}} {
    // SQLite keeps this pointer to busy_, so the object must stay at one address.
    sqlite3_busy_handler(db_, &sqlite::waitWhileBusy, &busy_);
}

CheckpointThread::~CheckpointThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    sqlite3_close_v2(db_);
}

void CheckpointThread::wrote() {
    {
        std::lock_guard lock(mutex_);
        if (++pending_ < kWritesPerCheckpoint) return;
    }
    wake_.notify_one();
}

void CheckpointThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_ >= kWritesPerCheckpoint; });
        if (stopping_) return;
        // Reset before unlocking, so writes made during the checkpoint count towards the next one;
        // wait() tests the count again before sleeping.
        pending_ = 0;
        lock.unlock();
        // A failed checkpoint loses nothing: the frames stay in the log for the next one.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

} // namespace engine
