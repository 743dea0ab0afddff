// Skips a test on a build whose platform lacks what the test needs, saying what is missing: the
// web build, whose suite runs under node, has no processes, threads or file locks of a desktop.
#pragma once
#include <gtest/gtest.h>

namespace testing_support {

enum class Need {
    Processes,      // fork, exec, signals, a child killed and its leftovers
    Threads,        // a second thread running beside the test
    FileLocks,      // locks that one connection to a file holds against another
    StderrFd,       // standard error as a file descriptor the test can redirect
    TimeZone,       // the TZ variable (the browser keeps its own time zone)
    HostFileErrors, // the host's own error for a file where a folder should be
};

// Why this build cannot run a test that needs `need`, or nullptr where it can.
inline const char* lacks(Need need) {
#ifdef __EMSCRIPTEN__
    switch (need) {
    case Need::Processes: return "the web build has no processes, fork or signals";
    case Need::Threads: return "the web build has no threads";
    case Need::FileLocks: return "the web build's files have no locks between connections";
    case Need::StderrFd: return "the web build's standard error is no file descriptor";
    case Need::TimeZone: return "the web build keeps the browser's time zone, not TZ's";
    case Need::HostFileErrors: return "node's file layer reports a file in a folder's place otherwise";
    }
    return "the web build lacks it";
#else
    (void)need;
    return nullptr;
#endif
}

} // namespace testing_support

// Ends the test as skipped, naming what is missing, where the platform lacks `need` (a Need).
#define SKIP_WHERE_LACKING(need)                                                                   \
    do {                                                                                           \
        if (const char* lacking_ = ::testing_support::lacks(::testing_support::Need::need))        \
            GTEST_SKIP() << lacking_;                                                              \
    } while (0)
