// Game logic of a gun scene under automatic fire, headless, with the store in RAM and on disk:
// the AK-47 scene from the shipped content with the trigger held, so a shot and a store write
// come every 8th frame. On disk the checkpoint thread and the writer thread run beside the frames,
// as in the game.
// Each figure comes with the memcpy floor of a 1280x720 frame measured just before it (x_floor:
// the frame over that floor) and the frame's instructions where the CPU's counter can be read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/prefs/SqlitePreferenceStore.h"

#include "bench/FrameMeter.h"
#include "bench/HeadlessGame.h"

namespace {

void fireWithTheTriggerHeld(benchmark::State& state, engine::PreferenceStore* store) {
    bench::HeadlessGame g(store);
    g.loadGun("AK-47", INT_MAX);
    g.weapon().Count = INT_MAX; // a magazine that never runs dry
    g.engine.frame(1.0f / 60); // set-up
    g.weapon().CanFire = true; // the HUD's fire button held down

    const int stockBefore = g.prefs.getInt("bullets");
    for (int i = 0; i < 16; ++i) g.engine.frame(1.0f / 60); // two shots: the cycle is running
    if (stockBefore - g.prefs.getInt("bullets") != 2) state.SkipWithError("the gun is not firing every 8th frame");
    const int stockTimed = g.prefs.getInt("bullets");
    std::int64_t frames = 0;
    std::vector<double> us;
    us.reserve(1 << 20);
    bench::FrameMeter meter(state);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        g.engine.frame(1.0f / 60);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        ++frames;
    }
    meter.report();
    state.counters["shots_per_frame"] = static_cast<double>(stockTimed - g.prefs.getInt("bullets")) / static_cast<double>(frames);
    std::sort(us.begin(), us.end());
    state.counters["worst_frame_us"] = us.back();
    state.counters["frames_over_1ms"] = static_cast<double>(us.end() - std::upper_bound(us.begin(), us.end(), 1000.0));
}

void GunSceneFrameUnderAutomaticFire(benchmark::State& state) { fireWithTheTriggerHeld(state, nullptr); }
BENCHMARK(GunSceneFrameUnderAutomaticFire)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void GunSceneFrameUnderAutomaticFireStoreOnDisk(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("slidelock-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        auto store = engine::SqlitePreferenceStore::open(dir, nullptr, {}, engine::StoreWrites::OffTheFrame);
        fireWithTheTriggerHeld(state, store.get());
        // Frames over 1 ms that come with none of these are the machine's, not the store's.
        state.counters["writes_that_waited"] = static_cast<double>(store->writesThatWaited());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(GunSceneFrameUnderAutomaticFireStoreOnDisk)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
