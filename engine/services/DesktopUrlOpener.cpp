#include "engine/services/DesktopUrlOpener.h"

#include "engine/services/UrlPolicy.h"

#include <fcntl.h>
#ifdef __linux__
#include <linux/close_range.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

namespace {

void closeQuietly(int fd) {
    if (fd >= 0) ::close(fd);
}

ssize_t readFully(int fd, void* buffer, std::size_t size) {
    ssize_t n;
    do n = ::read(fd, buffer, size);
    while (n < 0 && errno == EINTR);
    return n;
}

void writeErrno(int fd, int error) {
    ssize_t ignored = ::write(fd, &error, sizeof error);
    (void)ignored;
}

} // namespace

DesktopUrlOpener::DesktopUrlOpener(DebugLog* log, std::string opener) : log_(log), opener_(std::move(opener)) {}

void DesktopUrlOpener::report(const std::string& line) const {
    if (log_) log_->log(line);
}

bool DesktopUrlOpener::open(std::string_view url) {
    if (!isOpenableUrl(url)) {
        report(refusedUrlLine(url));
        return false;
    }
    auto failed = [&](const std::string& why) {
        report("cannot open URL \"" + printableUrl(url) + "\" with " + opener_ + ": " + why);
        return false;
    };

    // Everything the children need is made before fork: after it only async-signal-safe calls.
    std::string program = opener_;
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};

    // The grandchild writes its errno here when exec fails; a successful exec closes it.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) return failed(std::generic_category().message(errno));

    // Double fork: the opener is reparented to init, so no zombie is left and we never wait
    // for the browser.
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        closeQuietly(status[0]);
        closeQuietly(status[1]);
        return failed("fork: " + std::generic_category().message(error));
    }
    if (child == 0) {
        ::close(status[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            writeErrno(status[1], errno);
            ::_exit(1);
        }
        if (grandchild > 0) ::_exit(0);
        ::setsid();
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            if (devNull > STDERR_FILENO) ::close(devNull);
        }
        // Whatever the game has open (files, sockets, the window) is not the browser's business.
        // Failing on an old kernel only leaves them inherited.
#ifdef __linux__
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
        ::execvp(argv[0], argv);
        writeErrno(status[1], errno);
        ::_exit(127);
    }

    ::close(status[1]);
    int childStatus = 0;
    while (::waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {}
    int error = 0;
    const ssize_t n = readFully(status[0], &error, sizeof error);
    ::close(status[0]);
    if (n == static_cast<ssize_t>(sizeof error)) return failed(std::generic_category().message(error));
    return true;
}

} // namespace engine
