// Game logic of a gun scene under automatic fire, headless, store in RAM: the AK-47 scene from
// the shipped content with the trigger held, so a shot and a store write come every 8th frame.
#include <benchmark/benchmark.h>

#include <climits>

#include "app/runner/ContentRoot.h"
#include "app/runner/Runner.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/services/FakeAppServices.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/RecordingBridge.h"
#include "engine/services/RecordingLog.h"
#include "engine/services/RecordingUrlOpener.h"
#include "game/GameRegistry.h"
#include "game/weapon/Prebacaj.h"

namespace {

void GunSceneFrameUnderAutomaticFire(benchmark::State& state) {
    engine::MemoryPreferenceStore prefs;
    engine::RecordingLog log;
    engine::FixedReachability reachability(true);
    engine::RecordingUrlOpener urls(&log);
    engine::FakeAppServices appServices;
    engine::RecordingBridge bridge(16);
    engine::Services services;
    services.prefs = &prefs;
    services.log = &log;
    services.reachability = &reachability;
    services.urls = &urls;
    services.app = &appServices;
    services.bridge = &bridge;

    engine::ComponentRegistry registry;
    game::registerGame(registry);
    engine::Engine engine(services);
    engine.setBuildList(app::contentBuildList(app::contentRoot(), registry));
    prefs.setInt("bullets", INT_MAX);
    game::Prebacaj::resetClassState();
    engine.loadSceneNow(engine.buildIndexOf("AK-47"));
    auto* weapon = engine.findWithTag("tr")->getComponent<game::Prebacaj>();
    weapon->Count = INT_MAX;  // a magazine that never runs dry
    engine.frame(1.0f / 60);  // set-up
    weapon->CanFire = true;   // the HUD's fire button held down

    const int stockBefore = prefs.getInt("bullets");
    for (int i = 0; i < 16; ++i) engine.frame(1.0f / 60);  // two shots: the cycle is running
    if (stockBefore - prefs.getInt("bullets") != 2) state.SkipWithError("the gun is not firing every 8th frame");
    const int stockTimed = prefs.getInt("bullets");
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.frame(1.0f / 60);
        ++frames;
    }
    state.counters["shots_per_frame"] = static_cast<double>(stockTimed - prefs.getInt("bullets")) / static_cast<double>(frames);
}
BENCHMARK(GunSceneFrameUnderAutomaticFire)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
