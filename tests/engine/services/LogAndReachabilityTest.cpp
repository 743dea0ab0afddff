// The desktop log's lines and the forced-offline switch of the desktop reachability.
#include "engine/services/DesktopReachability.h"
#include "engine/services/StderrLog.h"
#include "tests/support/Lacks.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(StderrLog, WritesEachEntryAsOnePlainLineOnStandardError) {
    SKIP_WHERE_LACKING(StderrFd);
    StderrLog log;
    ::testing::internal::CaptureStderr();
    log.log("half");
    log.log("Wrote screenshot screen_1280x720_0.png of size 1280x720");
    // An empty entry still ends its line, hence the second newline at the end of the expected
    // text.
    log.log("");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "half\nWrote screenshot screen_1280x720_0.png of size 1280x720\n\n");
}

TEST(StderrLog, LeavesTheBehavioursDebugLinesOutUnlessAskedFor) {
    SKIP_WHERE_LACKING(StderrFd);
    // The constructor's flag governs debug() alone: "moded" appears when it is true, while the
    // log() line comes out either way.
    for (bool asked : {false, true}) {
        StderrLog log(asked);
        ::testing::internal::CaptureStderr();
        log.debug("moded");
        log.log("Wrote screenshot screen_1280x720_0.png of size 1280x720");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string(asked ? "moded\n" : "") + "Wrote screenshot screen_1280x720_0.png of size 1280x720\n");
    }
}

TEST(DesktopReachability, ForcedOfflineIsNeverOnline) {
    // With true passed in, the answer must not depend on whether the machine running the test has
    // a network.
    DesktopReachability reachability(true);
    EXPECT_FALSE(reachability.online());
}

} // namespace
} // namespace engine
