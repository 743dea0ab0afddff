// Synthesising every sound of a gun, as a scene load does: each scene's audio sources from the
// shipped content, every clip rendered at 48 kHz, and the same through the mixer's cache (the
// shared descriptions rendered once). Also the mixer's cost for a buffer of automatic fire.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/Mixer.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

std::vector<engine::AudioClip> clipsOf(const std::string& gun) {
    const app::GameSetup content;
    std::vector<engine::AudioClip> clips;
    for (const auto& entry : content.files()) {
        if (entry.name != gun) continue;
        engine::Scene scene(entry.name, 0);
        engine::loadSceneFile(entry.file, scene, content.registry());
        for (const auto& o : scene.objects())
            for (auto* a : o->getComponents<engine::AudioSource>()) clips.push_back(a->clip);
    }
    return clips;
}

const char* const kGuns[] = {"AK-47", "Pistol", "AR-15", "Shotgun", "Pump Shotgun", "Revolver", "Striker Pistol", "SMG"};

void SynthesiseEverySoundOfAGun(benchmark::State& state) {
    const std::string gun = kGuns[state.range(0)];
    state.SetLabel(gun);
    const auto clips = clipsOf(gun);
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (const auto& c : clips) {
            auto s = engine::synthesize(c, 48000);
            seconds += static_cast<double>(s.size()) / 48000;
            benchmark::DoNotOptimize(s.data());
        }
    }
    state.counters["clips"] = static_cast<double>(clips.size());
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK(SynthesiseEverySoundOfAGun)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// What loading a scene costs the sound device: the scene's clips into a fresh cache.
void LoadAGunsSoundsThroughTheCache(benchmark::State& state) {
    const std::string gun = kGuns[state.range(0)];
    state.SetLabel(gun);
    const auto clips = clipsOf(gun);
    for (auto _ : state) {
        engine::ClipCache cache(48000);
        for (const auto& c : clips) benchmark::DoNotOptimize(cache.samples(c));
    }
}
BENCHMARK(LoadAGunsSoundsThroughTheCache)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// One 512-frame buffer of the mixer with ten reports sounding and the limiter at work.
void MixABufferOfTenReports(benchmark::State& state) {
    auto clips = clipsOf("AK-47");
    auto mixer = std::make_unique<engine::Mixer>(48000);
    const engine::AudioClip* report = nullptr;
    for (const auto& c : clips)
        if (c.name == "fire") report = &c;
    std::vector<float> out(512);
    int buffers = 0;
    for (auto _ : state) {
        if (buffers++ % 100 == 0)
            for (int v = 0; v < 10; ++v) mixer->play(*report, 1.0f, 1.0f);
        mixer->mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixABufferOfTenReports)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
