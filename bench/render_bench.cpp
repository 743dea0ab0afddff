// One rendered 1280x720 frame of a gun scene on the software renderer (draw list built and
// drawn on an off-screen surface), with the muzzle effects playing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "app/runner/ContentRoot.h"
#include "app/runner/Runner.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/services/FakeAppServices.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/RecordingLog.h"
#include "engine/services/RecordingUrlOpener.h"
#include "game/GameRegistry.h"
#include "game/weapon/Prebacaj.h"

namespace {

void RenderGunSceneFrameInSoftware(benchmark::State& state) {
    engine::MemoryPreferenceStore prefs;
    engine::RecordingLog log;
    engine::FixedReachability reachability(true);
    engine::RecordingUrlOpener urls(&log);
    engine::FakeAppServices appServices;
    engine::Services services;
    services.prefs = &prefs;
    services.log = &log;
    services.reachability = &reachability;
    services.urls = &urls;
    services.app = &appServices;
    engine::ComponentRegistry registry;
    game::registerGame(registry);
    engine::Engine engine(services);
    engine.setScreenSize(1280, 720);
    engine.setBuildList(app::contentBuildList(app::contentRoot(), registry));
    prefs.setInt("bullets", 1000);
    game::Prebacaj::resetClassState();
    engine.loadSceneNow(engine.buildIndexOf("AK-47"));
    for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60);
    engine.findWithTag("tr")->getComponent<game::Prebacaj>()->CanFire = true;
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
