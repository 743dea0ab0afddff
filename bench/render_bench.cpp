// One rendered 1280x720 frame of a gun scene on the software renderer (draw list built and
// drawn on an off-screen surface), with the muzzle effects playing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "bench/HeadlessGame.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/render/DrawList.h"

namespace {

void RenderGunSceneFrameInSoftware(benchmark::State& state) {
    bench::HeadlessGame g;
    engine::Engine& engine = g.engine;
    engine.setScreenSize(1280, 720);
    g.loadGun("AK-47", 1000);
    for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60);
    g.weapon().CanFire = true;
    for (int i = 0; i < 4; ++i) engine.frame(1.0f / 60);  // a shot: flash and smoke are up

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        engine::sdl::SdlRenderer renderer(r);
        for (auto _ : state) {
            renderer.draw(engine::buildDrawList(engine), 720);
            SDL_RenderPresent(r);
        }
        state.counters["items"] = static_cast<double>(engine::buildDrawList(engine).items.size());
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(RenderGunSceneFrameInSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
