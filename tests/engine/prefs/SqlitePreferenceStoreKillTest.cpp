// The store through many SIGKILLs at random moments (while it opens, writes or checkpoints):
// after each, it opens undamaged and holds the last value whose write had returned, or the one
// being written. SLIDELOCK_STORE_KILLS=1000 runs a long series by hand.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/services/RecordingLog.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/Lacks.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace engine {
namespace {

int killCount() {
    const char* asked = std::getenv("SLIDELOCK_STORE_KILLS");
    return asked && *asked ? std::atoi(asked) : 30;
}

// Plays a session as automatic fire does: the stock goes down by one each shot, written at once,
// and each value is reported once its write has returned.
[[noreturn]] void fireUntilKilled(const std::filesystem::path& folder, int reportTo) {
    try {
        auto store = SqlitePreferenceStore::open(folder, nullptr);
        for (std::int32_t stock = store->getInt("bullets", 1'000'000'000); stock > 0;) {
            store->setInt("bullets", --stock);
            if (::write(reportTo, &stock, sizeof stock) != static_cast<ssize_t>(sizeof stock)) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(4);
}

TEST(SqlitePreferenceStoreKills, EveryWriteThatReturnedSurvivesSigkillAtRandomMoments) {
    SKIP_WHERE_LACKING(Processes);
    testing::TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 15 ms after the start: some kills land while the child opens the store.
    std::uniform_int_distribution<int> delayUs(0, 15'000);
    std::int32_t expected = 1'000'000'000; // the stock of a store never written
    const int kills = killCount();
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            fireUntilKilled(folder.path(), reports[1]);
        }
        ::close(reports[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
        std::int32_t reported = 0;
        while (::read(reports[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) expected = reported;
        ::close(reports[0]);

        RecordingLog log;
        auto store = SqlitePreferenceStore::open(folder.path(), &log);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        const std::int32_t kept = store->getInt("bullets", 1'000'000'000);
        // The write after the last report may or may not have committed before the kill.
        ASSERT_TRUE(kept == expected || kept == expected - 1) << "kept " << kept << ", last returned " << expected;
        expected = kept;
    }
}

} // namespace
} // namespace engine
