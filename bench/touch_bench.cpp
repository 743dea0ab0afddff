// What a press on a part costs now that parts answer where they are drawn: the ray cast through
// the AK-47's trigger blade, once its pictures are rasterised and then the first time, when the
// pictures under the finger are rasterised.
#include <benchmark/benchmark.h>

#include "bench/HeadlessGame.h"
#include "engine/backend/sdl/SdlArtMasks.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

// The AK-47's trigger blade at 1280x720 (origin bottom-left).
constexpr engine::Vector2 kTriggerBlade{545, 399};

void pressAt(bench::HeadlessGame& g, benchmark::State& state) {
    engine::RaycastHit hit;
    const engine::Ray ray = g.engine.mainCamera()->screenPointToRay(kTriggerBlade);
    if (!engine::Physics::raycast(g.engine, ray, hit) || hit.gameObject().name() != "trigger")
        state.SkipWithError("the press missed the trigger");
    benchmark::DoNotOptimize(hit);
}

void PressOnTheAk47sTrigger(benchmark::State& state) {
    engine::sdl::SdlArtMasks masks;
    bench::HeadlessGame g;
    g.engine.services().art = &masks;
    g.engine.setScreenSize(1280, 720);
    g.loadGun("AK-47", 100);
    g.engine.frame(1.0f / 60);
    for (auto _ : state) pressAt(g, state);
}
BENCHMARK(PressOnTheAk47sTrigger)->Unit(benchmark::kMicrosecond);

void FirstPressOnTheAk47sTrigger(benchmark::State& state) {
    bench::HeadlessGame g;
    g.engine.setScreenSize(1280, 720);
    for (auto _ : state) {
        state.PauseTiming();
        engine::sdl::SdlArtMasks masks; // nothing rasterised yet
        g.engine.services().art = &masks;
        g.loadGun("AK-47", 100);
        g.engine.frame(1.0f / 60);
        state.ResumeTiming();
        pressAt(g, state);
    }
    g.engine.services().art = nullptr;
}
BENCHMARK(FirstPressOnTheAk47sTrigger)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
