// One rendered 1280x720 frame of a gun scene on the software renderer (draw list built and
// drawn on an off-screen surface), beside the floor a frame cannot go under: a plain memcpy of
// the frame's pixels. Also the frame with 3,000 particles, the frame with every part drawn from
// an art file, and rasterising that art at 1080p.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Stands in for the gun's art, which the shipped scenes do not name: every part draws a small
// picture with gradients, stretched to the part's size.
const std::string kArt = SLIDELOCK_CONTENT_DIR "/../tests/fixtures/art/part/plate.svg";

void MemcpyOfTheFrame(benchmark::State& state) {
    std::vector<std::uint32_t> from(kWidth * kHeight, 0x1d2126ff), to(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(from.size() * 4));
}

// The AK-47 just after a shot, so the flash and the smoke are up.
struct ShotScene {
    bench::HeadlessGame g;
    explicit ShotScene(int width = kWidth, int height = kHeight) {
        g.engine.setScreenSize(width, height);
        g.loadGun("AK-47", 1000);
        for (int i = 0; i < 10; ++i) g.engine.frame(1.0f / 60);
        g.weapon().CanFire = true;
        for (int i = 0; i < 4; ++i) g.engine.frame(1.0f / 60);
    }
    std::vector<engine::ParticleSystem*> playingParticles() {
        std::vector<engine::ParticleSystem*> out;
        for (auto& o : g.engine.activeScene().objects())
            if (auto* p = o->getComponent<engine::ParticleSystem>(); p && p->isPlaying()) out.push_back(p);
        return out;
    }
    // One file a part, as the gun's art will be: copies of the test picture in a temporary folder.
    void drawPartsFromArt() {
        auto folder = std::filesystem::temp_directory_path() / "slidelock-render-bench-art";
        std::filesystem::create_directories(folder);
        int n = 0;
        for (auto& o : g.engine.activeScene().objects())
            if (auto* r = o->getComponent<engine::Renderer>()) {
                auto file = folder / ("part" + std::to_string(n++) + ".svg");
                std::filesystem::copy_file(kArt, file, std::filesystem::copy_options::overwrite_existing);
                r->setArtFolder("");
                r->art = file.string();
            }
    }
};

struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SoftwareTarget(int w = kWidth, int h = kHeight)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)), renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void drawFrames(benchmark::State& state, engine::Engine& engine) {
    SoftwareTarget target;
    engine::sdl::SdlRenderer renderer(target.renderer);
    engine::DrawList list;
    for (auto _ : state) {
        engine::buildDrawList(engine, list);
        renderer.draw(list, kHeight);
        SDL_RenderPresent(target.renderer);
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}

void RenderGunSceneFrameInSoftware(benchmark::State& state) {
    ShotScene s;
    drawFrames(state, s.g.engine);
}

void RenderGunSceneAtRestInSoftware(benchmark::State& state) {
    bench::HeadlessGame g;
    g.engine.setScreenSize(kWidth, kHeight);
    g.loadGun("AK-47", 1000);
    for (int i = 0; i < 10; ++i) g.engine.frame(1.0f / 60);
    drawFrames(state, g.engine);
}

void RenderGunSceneWith3000Particles(benchmark::State& state) {
    ShotScene s;
    auto playing = s.playingParticles();
    if (playing.empty()) return state.SkipWithError("no particle system is playing after the shot");
    int share = 3000 / static_cast<int>(playing.size());
    for (auto* p : playing) p->count = share;
    drawFrames(state, s.g.engine);
}

void RenderGunSceneWithArtInSoftware(benchmark::State& state) {
    ShotScene s;
    s.drawPartsFromArt();
    drawFrames(state, s.g.engine);
}

// Every part's picture rasterised from its file for a 1080p window, as the first frame does.
void RasteriseGunSceneArtAt1080p(benchmark::State& state) {
    ShotScene s(1920, 1080);
    s.drawPartsFromArt();
    SoftwareTarget target(1920, 1080);
    engine::DrawList list;
    engine::buildDrawList(s.g.engine, list);
    int rasterised = 0;
    for (auto _ : state) {
        engine::sdl::SdlRenderer renderer(target.renderer);
        renderer.draw(list, 1080);
        rasterised = renderer.artRasterisations();
    }
    state.counters["files"] = rasterised;
}

BENCHMARK(MemcpyOfTheFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderGunSceneFrameInSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderGunSceneAtRestInSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderGunSceneWith3000Particles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderGunSceneWithArtInSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RasteriseGunSceneArtAt1080p)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
