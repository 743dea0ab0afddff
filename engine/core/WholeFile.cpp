/*
 * Replaces a file by writing a sibling temporary file, syncing it and renaming it over the target;
 * an existing target that is neither a regular file nor a directory is opened and written
 * directly. Both routes push their bytes through the same retry loop and report a failure as errno
 * text. The function that builds temporary names and the test for leftovers rely on one name
 * format, so a change to either must be matched in the other.
 */
#include "engine/core/WholeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".part";

// A write may accept fewer bytes than asked, so the view shrinks by what was taken and the loop
// goes on: 10 bytes with 4 taken leaves 6 for the next call. On false, errno holds the reason.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeParts(int fd, std::initializer_list<std::string_view> parts) {
    for (std::string_view p : parts)
        if (!writeAll(fd, p)) return false;
    return true;
}

// A device or a pipe takes the bytes as they come; only a close can still fail.
std::string writeInPlace(const fs::path& file, std::initializer_list<std::string_view> parts) {
    int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    bool ok = writeParts(fd, parts);
    // Saved before close, which may overwrite errno; the first failure is the one reported.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    return ok ? std::string() : std::strerror(err);
}

} // namespace

fs::path temporaryNameFor(const fs::path& file) {
    // Atomic, so that threads writing the same file at once get different names.
    static std::atomic<unsigned long> sequence{0};
    return file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                 std::to_string(sequence++) + std::string(kSuffix));
}

bool isLeftoverTemporary(const std::string& name) {
    if (name.size() <= 1 + kSuffix.size() || name[0] != '.' || !name.ends_with(kSuffix)) return false;
    // ".NAME.PID-N.part": the process number sits between the last dot before the suffix and the dash.
    std::string_view stem(name.data(), name.size() - kSuffix.size());
    std::size_t dot = stem.rfind('.'), dash = stem.rfind('-');
    // For ".save.part" the stem is ".save", whose only dot is the leading one: no process number
    // can be read, so it counts as a leftover.
    if (dot == std::string_view::npos || dot == 0 || dash == std::string_view::npos || dash < dot) return true;
    long pid = 0;
    auto [end, ec] = std::from_chars(stem.data() + dot + 1, stem.data() + dash, pid);
    if (ec != std::errc() || end != stem.data() + dash || pid <= 0) return true;
    if (pid == ::getpid()) return false; // one of this run's writes, still under way
    // Signal 0 delivers nothing and only tests for the process; one that exists but may not be
    // signalled gives EPERM, so its file is kept.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::string writeWholeFile(const fs::path& requested, std::initializer_list<std::string_view> parts) {
    fs::path file = requested;
    std::error_code ec;
    fs::file_status link = fs::symlink_status(file, ec);
    if (fs::is_symlink(link)) {
        // A rename onto the link would replace the link itself, so its target is resolved first.
        fs::path target = fs::weakly_canonical(file, ec);
        if (!ec) file = target;
    }
    fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) return writeInPlace(file, parts);

    fs::path part = temporaryNameFor(file);
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    // Synced before the rename, so that the final name is not given to bytes still waiting to
    // reach the disk.
    bool ok = writeParts(fd, parts) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(part.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(part.c_str());
        return std::strerror(err);
    }
    return {};
}

} // namespace engine
