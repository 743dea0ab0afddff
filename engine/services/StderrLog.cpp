#include "engine/services/StderrLog.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

void StderrLog::log(std::string_view line) {
    // One writev, so lines from several processes sharing the stream do not interleave.
    char newline = '\n';
    iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {&newline, 1}};
    iovec* next = parts;
    int count = 2;
    while (count > 0) {
        ssize_t written = ::writev(STDERR_FILENO, next, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return; // nowhere left to report it
        }
        auto left = static_cast<std::size_t>(written);
        while (count > 0 && left >= next->iov_len) {
            left -= next->iov_len;
            ++next;
            --count;
        }
        if (count > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + left;
            next->iov_len -= left;
        }
    }
}

} // namespace engine
