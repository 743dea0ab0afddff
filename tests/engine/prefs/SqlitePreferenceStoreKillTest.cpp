// The store through many SIGKILLs at random moments (while it opens, writes or checkpoints):
// after each, it opens undamaged and holds a value no older than it may lose. Written before
// returning, that is the last value whose write had returned, or the one being written; written
// off the frame, a kill may take the writes of the last frame's time (the store's
// kMostUnwritten) as well, never an older one. SLIDELOCK_STORE_KILLS=1000 runs a long series by
// hand.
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
#include <vector>

namespace engine {
namespace {

int killCount() {
    const char* asked = std::getenv("SLIDELOCK_STORE_KILLS");
    return asked && *asked ? std::atoi(asked) : 30;
}

// One write as the child saw it: the value, and when the call began and returned.
struct Report {
    std::int32_t stock;
    std::int64_t began, returned; // steady clock nanoseconds, the same clock in both processes
};

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Plays a session as automatic fire does: the stock goes down by one each shot, written at once,
// and each value is reported once its write has returned.
[[noreturn]] void fireUntilKilled(const std::filesystem::path& folder, StoreWrites writes, int reportTo) {
    try {
        auto store = SqlitePreferenceStore::open(folder, nullptr, {}, writes);
        for (std::int32_t stock = store->getInt("bullets", 1'000'000'000); stock > 0;) {
            Report r{--stock, nowNs(), 0};
            store->setInt("bullets", stock);
            r.returned = nowNs();
            if (::write(reportTo, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(4);
}

TEST(SqlitePreferenceStoreKills, NoWriteOlderThanTheStoreMayLoseIsLostToSigkillAtRandomMoments) {
    SKIP_WHERE_LACKING(Processes);
    // Off the frame the kills come later too, after a few frames' time of writes.
    const struct Case {
        const char* name;
        StoreWrites writes;
        std::chrono::nanoseconds mayLose;
        int latestKillUs;
    } cases[] = {{"written before returning", StoreWrites::BeforeReturning, std::chrono::nanoseconds(0), 15'000},
                 {"written off the frame", StoreWrites::OffTheFrame, SqlitePreferenceStore::kMostUnwritten, 80'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        const unsigned seed = std::random_device{}();
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // From the start on: some kills land while the child opens the store.
        std::uniform_int_distribution<int> delayUs(0, c.latestKillUs);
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
                fireUntilKilled(folder.path(), c.writes, reports[1]);
            }
            ::close(reports[1]);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
            ASSERT_EQ(::kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
            std::vector<Report> seen;
            for (Report r{}; ::read(reports[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);) seen.push_back(r);
            ::close(reports[0]);
            // Every write that had returned a kMostUnwritten before the last write began is on disk.
            std::int32_t mustKeep = expected;
            if (!seen.empty()) {
                expected = seen.back().stock;
                for (const Report& r : seen)
                    if (r.returned < seen.back().began - c.mayLose.count()) mustKeep = r.stock;
            }

            RecordingLog log;
            auto store = SqlitePreferenceStore::open(folder.path(), &log);
            ASSERT_TRUE(log.lines().empty()) << log.lines().front();
            const std::int32_t kept = store->getInt("bullets", 1'000'000'000);
            // The write after the last report may or may not have committed before the kill.
            ASSERT_GE(kept, expected - 1) << "kept " << kept << ", last returned " << expected;
            ASSERT_LE(kept, mustKeep) << "kept " << kept << ", but the write of " << mustKeep << " was older than may be lost";
            if (c.mayLose.count() == 0) {
                ASSERT_TRUE(kept == expected || kept == expected - 1);
            }
            expected = kept;
        }
    }
}

} // namespace
} // namespace engine
