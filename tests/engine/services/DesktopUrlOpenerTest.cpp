// The desktop opener starts the opener program directly, with the URL as one argument.
#include "engine/services/DesktopUrlOpener.h"
#include "engine/services/RecordingLog.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/Lacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Writes its argument count and arguments, then renames the file into place so the
        // test never reads half of it.
        opener = folder / "fake-opener";
        std::ofstream(opener) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/opened\"\n"
                                 "{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > \"$out.tmp\"\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        fs::permissions(opener, fs::perms::owner_all);
    }

    // The opener runs on its own; give it a generous while to leave its file.
    std::string waitForOpened() const {
        const fs::path out = folder / "opened";
        for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing::TempFolder folder;
    fs::path opener;
    RecordingLog log;
};

TEST_F(DesktopUrlOpenerTest, TheUrlReachesTheOpenerAsOneArgumentUntouchedByAnyShell) {
    SKIP_WHERE_LACKING(Processes);
    DesktopUrlOpener urls(&log, opener.string());
    const fs::path trap = folder / "pwned";
    const std::string url = "https://example.com/a b?q=$(touch " + trap.string() + ")&x=`touch " + trap.string() + "`;touch " +
                            trap.string() + " 'quoted' \"double\"";
    ASSERT_TRUE(urls.open(url));
    EXPECT_EQ(waitForOpened(), "1\n" + url);
    EXPECT_FALSE(fs::exists(trap));
    EXPECT_TRUE(log.lines().empty());
    // The intermediate child has been reaped and the opener belongs to init: no child is left.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(DesktopUrlOpenerTest, StoreLinksArePassedOnAsTheyAre) {
    SKIP_WHERE_LACKING(Processes);
    DesktopUrlOpener urls(&log, opener.string());
    ASSERT_TRUE(urls.open("market://details?id=com.quillmoor.slidelock"));
    EXPECT_EQ(waitForOpened(), "1\nmarket://details?id=com.quillmoor.slidelock");
}

TEST_F(DesktopUrlOpenerTest, ARefusedUrlIsLoggedAndNotOpened) {
    SKIP_WHERE_LACKING(Processes);
    DesktopUrlOpener urls(&log, opener.string());
    EXPECT_FALSE(urls.open("file:///etc/passwd"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("\"file:///etc/passwd\""));
}

TEST_F(DesktopUrlOpenerTest, AMissingOpenerIsReportedAsAFailure) {
    SKIP_WHERE_LACKING(Processes);
    const fs::path missing = folder / "no-such-opener";
    DesktopUrlOpener urls(&log, missing.string());
    EXPECT_FALSE(urls.open("https://example.com/privacy"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("\"https://example.com/privacy\""));
    EXPECT_THAT(log.lines()[0], HasSubstr(missing.string()));
    EXPECT_THAT(log.lines()[0], HasSubstr("No such file or directory"));
}

} // namespace
} // namespace engine
