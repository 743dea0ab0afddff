// The checks made before the preference store touches its file: that the data folder can be
// used, that no other copy of the game holds it, that nothing else sits at the store's name and
// that the player may write the store's files.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// Creates the data folder if needed; throws StoreError naming the folder when there is none
// given, it cannot be made, is not a folder or cannot be written.
void checkDataFolder(const std::filesystem::path& dataDir);

// A lock on the data folder itself, so a second copy of the game cannot write the same store
// underneath the first. The kernel drops it when the process dies, however it dies.
class FolderLock {
public:
    // Waits up to wait for another holder to let go, then throws StoreError naming the folder.
    // On a file system without locks it goes on unguarded, as SQLite itself would.
    FolderLock(const std::filesystem::path& dataDir, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1; // a descriptor of the data folder, holding the lock
};

// SQLite opens whatever is at the store's name: a folder fails with a bare "unable to open
// database file", and a dangling link makes it create the store wherever the link points.
// Throws StoreError naming the file for either; a missing file or a regular one passes. SQLite
// opens a file it may not write for reading only and then fails on its first lock as "disk I/O
// error": the file and each of its -wal and -shm that exists must be writable, or the error says
// which one is not and what to do.
void checkStoreFile(const std::filesystem::path& file);

// The message of a store whose file `unwritable` (the store's own or one of its companions) this
// user cannot write, for the reason errno `error` gives (0: none known).
std::string unwritableStoreMessage(const std::filesystem::path& file, const std::filesystem::path& unwritable, int error);

} // namespace engine
