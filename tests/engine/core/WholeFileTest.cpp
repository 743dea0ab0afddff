// Files written whole or not at all: what the folder holds after a write that worked, after one
// that ran out of room (a file size limit stands in for a full disk, as root and without
// mounting anything), and for names that are no regular files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/WholeFile.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/Lacks.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> n;
    for (const auto& f : fs::directory_iterator(dir)) n.push_back(f.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

// The write done in a child process that may write no file larger than `limit` bytes, as on a
// disk with that much room left; the reason it gives back.
std::string writeWithRoomFor(off_t limit, const fs::path& file, const std::string& bytes) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of killing the process
        rlimit r{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        ::setrlimit(RLIMIT_FSIZE, &r);
        std::string error = engine::writeWholeFile(file, {bytes});
        ssize_t ignored = ::write(pipeFds[1], error.data(), error.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string error;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return error;
}

TEST(WholeFile, AWriteGivesTheWholeFileUnderItsNameAndNothingElse) {
    struct Case {
        const char* what;
        const char* before; // null: no file there yet
        std::initializer_list<std::string_view> parts;
        const char* after;
    };
    const Case cases[] = {
        {"a new file", nullptr, {"hello"}, "hello"},
        {"over a longer file", "an older and longer text", {"new"}, "new"},
        {"a header and its data", nullptr, {"P6\n1 1\n255\n", "abc"}, "P6\n1 1\n255\nabc"},
        {"an empty file", "old", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TempFolder dir;
        if (c.before) std::ofstream(dir / "out.bin", std::ios::binary) << c.before;
        EXPECT_EQ(engine::writeWholeFile(dir / "out.bin", c.parts), "");
        EXPECT_EQ(slurp(dir / "out.bin"), c.after);
        EXPECT_EQ(names(dir.path()), std::vector<std::string>{"out.bin"});
    }
}

TEST(WholeFile, AFullDiskLeavesNoCutFileAndTheOldOneAsItWas) {
    SKIP_WHERE_LACKING(Processes);
    const std::string big(64 * 1024, 'x');
    engine::testing::TempFolder dir;
    EXPECT_EQ(writeWithRoomFor(1000, dir / "new.wav", big), "File too large");
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{}) << "neither the file nor its temporary name";

    std::ofstream(dir / "kept.wav", std::ios::binary) << "the take before";
    EXPECT_EQ(writeWithRoomFor(1000, dir / "kept.wav", big), "File too large");
    EXPECT_EQ(slurp(dir / "kept.wav"), "the take before");
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"kept.wav"});

    // With room enough the same write goes through.
    EXPECT_EQ(writeWithRoomFor(1 << 20, dir / "kept.wav", big), "");
    EXPECT_EQ(slurp(dir / "kept.wav"), big);
}

TEST(WholeFile, AMissingFolderIsTheReasonAndCreatesNothing) {
    engine::testing::TempFolder dir;
    EXPECT_EQ(engine::writeWholeFile(dir / "no such folder" / "out.png", {"x"}), "No such file or directory");
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{});
    fs::create_directories(dir / "a folder");
    EXPECT_NE(engine::writeWholeFile(dir / "a folder", {"x"}), "") << "a folder is not replaced by a file";
    EXPECT_TRUE(fs::is_directory(dir / "a folder"));
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"a folder"});
}

TEST(WholeFile, APipeIsWrittenInPlaceAndALinkKeepsPointingAtItsFile) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder dir;
    fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK); // holds it open, so the write does not wait
    ASSERT_GE(reader, 0);
    EXPECT_EQ(engine::writeWholeFile(fifo, {"through ", "the pipe"}), "");
    char buffer[64] = {};
    ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the pipe was replaced by a file";

    std::ofstream(dir / "target.txt") << "old";
    fs::create_symlink("target.txt", dir / "link.txt");
    EXPECT_EQ(engine::writeWholeFile(dir / "link.txt", {"new"}), "");
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(slurp(dir / "target.txt"), "new");
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"link.txt", "pipe", "target.txt"}));
}

TEST(WholeFile, OnlyTheTemporaryFilesOfAProcessThatIsGoneAreLeftovers) {
    SKIP_WHERE_LACKING(Processes);
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string self = std::to_string(::getpid()), parent = std::to_string(::getppid()), dead = std::to_string(gone);
    struct Case {
        std::string name;
        bool leftover;
    };
    const Case cases[] = {
        {engine::temporaryNameFor("/x/screen_64x36_0.png").filename().string(), false},
        {".screen_64x36_0.png." + self + "-3.part", false},
        {".screen_64x36_0.png." + parent + "-0.part", false},
        {".screen_64x36_0.png." + dead + "-0.part", true},
        {".screen_64x36_0.png.part", true}, // an older program's, with no process number
        {".screen_64x36_0.png.x-1.part", true},
        {"screen_64x36_0.png.part", false}, // not hidden: not one of ours
        {".screen_64x36_0.png", false},
        {".part", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isLeftoverTemporary(c.name), c.leftover) << c.name;
}

} // namespace
