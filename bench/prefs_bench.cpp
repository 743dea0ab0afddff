// Preference writes on disk: the median must stay within 20 us, and no frame may stall on one.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

std::filesystem::path benchFolder() {
    auto dir = std::filesystem::temp_directory_path() / ("slidelock-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

void PrefsWriteIntOnDisk(benchmark::State& state) {
    auto dir = benchFolder();
    auto store = engine::SqlitePreferenceStore::open(dir, nullptr);
    int v = 0;
    double worst = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        store->setInt("bullets", ++v);
        double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        if (us > worst) worst = us;
    }
    state.counters["worst_us"] = worst;
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsWriteIntOnDisk)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The game writes at most once every eight frames: pace the writes 8 ms apart and look at the
// worst one, which is what could stretch a frame.
void PrefsWriteIntPaced(benchmark::State& state) {
    auto dir = benchFolder();
    auto store = engine::SqlitePreferenceStore::open(dir, nullptr);
    int v = 0;
    double worst = 0;
    std::vector<double> all;
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        store->setInt("bullets", ++v);
        double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        all.push_back(us);
        worst = std::max(worst, us);
    }
    std::sort(all.begin(), all.end());
    state.counters["median_us"] = all[all.size() / 2];
    state.counters["p99_us"] = all[all.size() * 99 / 100];
    state.counters["worst_us"] = worst;
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsWriteIntPaced)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// Sustained fire: a million writes back to back with the checkpoint thread copying the log
// beside them. Not one may fail; the worst is what a frame could meet.
void PrefsWriteUnderSustainedFire(benchmark::State& state) {
    auto dir = benchFolder();
    auto store = engine::SqlitePreferenceStore::open(dir, nullptr);
    std::int32_t v = 0;
    double failed = 0;
    std::vector<double> all;
    all.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        try {
            store->setInt("bullets", ++v);
        } catch (const std::exception&) {
            ++failed;
        }
        all.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(all.begin(), all.end());
    state.counters["median_us"] = all[all.size() / 2];
    state.counters["p99_us"] = all[all.size() * 99 / 100];
    state.counters["p99.99_us"] = all[all.size() * 9999 / 10000];
    state.counters["worst_us"] = all.back();
    state.counters["over_1ms"] = static_cast<double>(all.end() - std::upper_bound(all.begin(), all.end(), 1000.0));
    state.counters["failed"] = failed;
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsWriteUnderSustainedFire)->Iterations(1'000'000)->Unit(benchmark::kMicrosecond);

void PrefsReadInt(benchmark::State& state) {
    auto dir = benchFolder();
    auto store = engine::SqlitePreferenceStore::open(dir, nullptr);
    store->setInt("bullets", 500);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("bullets"));
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsReadInt)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
