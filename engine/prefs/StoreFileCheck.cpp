/*
 * Guards the preference store's folder and files before the store is opened, turning each problem
 * found into a StoreError that the player can act on. checkDataFolder goes first because it
 * creates the folder that FolderLock then opens and locks. checkStoreFile looks at the names
 * inside that folder and words an unwritable file through unwritableStoreMessage. The checks pass
 * no state to each other; only FolderLock keeps something, its descriptor.
 */
#include "engine/prefs/StoreFileCheck.h"

#include "engine/prefs/StoreError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

void checkDataFolder(const fs::path& dataDir) {
    auto refuse = [&](const std::string& reason) {
        throw StoreError("cannot use data folder " + dataDir.string() + ": " + reason);
    };
    if (dataDir.empty()) refuse("no folder given");
    std::error_code ec;
    // Succeeds with no error when the folder is already there.
    fs::create_directories(dataDir, ec);
    if (ec) refuse(ec.message());
    if (!fs::is_directory(dataDir, ec)) refuse(std::make_error_code(std::errc::not_a_directory).message());
    // Making or opening files in a folder needs search permission as well as write permission.
    if (::access(dataDir.c_str(), W_OK | X_OK) != 0) refuse(std::generic_category().message(errno));
}

FolderLock::FolderLock(const fs::path& dataDir, std::chrono::milliseconds wait) {
    fd_ = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) throw StoreError("cannot use data folder " + dataDir.string() + ": " + std::generic_category().message(errno));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // A signal broke the call off without an answer, so it is tried again at once, without
        // looking at the deadline.
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return;
        // The deadline is looked at after a failed try, so a wait of zero still tries once. The
        // destructor does not run when a constructor throws, hence the close here.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd_);
            fd_ = -1;
            throw StoreError("cannot use data folder " + dataDir.string() +
                             ": another copy of the game is using it; close that copy and start again");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

void checkStoreFile(const fs::path& file) {
    auto refuse = [&](const std::string& reason) {
        throw StoreError("cannot open preference store " + file.string() + ": " + reason);
    };
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    // symlink_status looks at the name itself, so a dangling link does not count as missing here.
    if (link.type() == fs::file_type::not_found) return;
    const fs::file_status target = fs::status(file, ec);
    if (link.type() == fs::file_type::symlink && target.type() == fs::file_type::not_found)
        refuse("it is a symbolic link to " + fs::read_symlink(file, ec).string() +
               ", which does not exist, and the store would be made there, outside the data folder; remove the "
               "link or put the store it points to back");
    if (target.type() == fs::file_type::directory)
        refuse("there is a folder of that name; move it out of the data folder and start the game again");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path companion = file.string() + suffix;
        if (::access(companion.c_str(), F_OK) != 0) continue;
        // ENOENT means the file vanished between the two calls, as a companion may, and is no
        // fault.
        if (::access(companion.c_str(), W_OK) != 0 && errno != ENOENT)
            throw StoreError(unwritableStoreMessage(file, companion, errno));
    }
}

std::string unwritableStoreMessage(const fs::path& file, const fs::path& unwritable, int error) {
    std::string message = "cannot write preference store " + file.string() + ": " +
                          (unwritable == file ? std::string("the file") : unwritable.string()) +
                          " cannot be written by this user";
    if (error) message += " (" + std::generic_category().message(error) + ")";
    // Another owner is what a start of the game with sudo leaves.
    return message + "; give it back to this user (sudo chown $USER " + unwritable.string() +
           ") or make it writable (chmod u+w " + unwritable.string() + "), then start the game again";
}

} // namespace engine
