// Game logic of a gun scene under automatic fire, headless, store in RAM: the AK-47 scene from
// the shipped content with the trigger held, so a shot and a store write come every 8th frame.
#include <benchmark/benchmark.h>

#include <climits>

#include "bench/HeadlessGame.h"

namespace {

void GunSceneFrameUnderAutomaticFire(benchmark::State& state) {
    bench::HeadlessGame g;
    g.loadGun("AK-47", INT_MAX);
    g.weapon().Count = INT_MAX;  // a magazine that never runs dry
    g.engine.frame(1.0f / 60);   // set-up
    g.weapon().CanFire = true;   // the HUD's fire button held down

    const int stockBefore = g.prefs.getInt("bullets");
    for (int i = 0; i < 16; ++i) g.engine.frame(1.0f / 60);  // two shots: the cycle is running
    if (stockBefore - g.prefs.getInt("bullets") != 2) state.SkipWithError("the gun is not firing every 8th frame");
    const int stockTimed = g.prefs.getInt("bullets");
    std::int64_t frames = 0;
    for (auto _ : state) {
        g.engine.frame(1.0f / 60);
        ++frames;
    }
    state.counters["shots_per_frame"] = static_cast<double>(stockTimed - g.prefs.getInt("bullets")) / static_cast<double>(frames);
}
BENCHMARK(GunSceneFrameUnderAutomaticFire)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
