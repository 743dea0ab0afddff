// Replays the fuzz targets' seed corpus and every saved finding through the harness entries, as
// the fuzz programs would run them, without libFuzzer. Each input runs in a child process with
// an alarm, so a crash or a hang fails its own input and names the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzHarness.h"

namespace {

const std::filesystem::path kFuzzDir = std::filesystem::path(SLIDELOCK_FIXTURE_DIR).parent_path() / "fuzz";

std::vector<std::filesystem::path> inputsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().filename() != "README.md") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

void replay(const fuzzing::Target& target, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
#if GTEST_HAS_DEATH_TEST
    EXPECT_EXIT(
        {
            alarm(30);
            target.entry(bytes.data(), bytes.size());
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << file;
#else
    // No child processes (the web build's suite): a fault ends the suite, a hang its timeout.
    SCOPED_TRACE(file.string());
    target.entry(bytes.data(), bytes.size());
#endif
}

TEST(FuzzReplay, EverySeedAndEverySavedFindingRunsThroughItsHarnessWithoutAFault) {
    int replayed = 0;
    for (const fuzzing::Target& target : fuzzing::targets()) {
        const auto seeds = inputsIn(kFuzzDir / "corpus" / target.name);
        EXPECT_FALSE(seeds.empty()) << target.name << " has no seed corpus";
        for (const auto& folder : {kFuzzDir / "corpus" / target.name, kFuzzDir / "regressions" / target.name})
            for (const auto& file : inputsIn(folder)) {
                replay(target, file);
                ++replayed;
            }
    }
    EXPECT_GT(replayed, 0);
}

} // namespace
