// One rendered 1280x720 frame of a gun scene on the software renderer (draw list built and
// drawn on an off-screen surface, the art already rasterised), beside the floor a frame cannot
// go under: a plain memcpy of the frame's pixels, also measured before each frame benchmark, whose
// x_floor gives its frame as a multiple of that floor. The scene as it ships (every part, the backdrop, the floor and the effects
// drawn from its art files) and the same scene in flat shapes; the frame with 3,000 particles;
// and rasterising the scene's art at 1080p.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/FrameMeter.h"
#include "bench/HeadlessGame.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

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
};

// The scene as a test scene has it: flat shapes, dots for particles, no scenery.
void drawFlat(engine::Engine& e) {
    for (auto& o : e.activeScene().objects()) {
        auto* r = o->getComponent<engine::Renderer>();
        if (!r) continue;
        if (o->getComponent<engine::ParticleSystem>()) r->setEnabled(false);
        r->art.clear();
        if (o->name() == "backdrop" || o->name() == "floor") o->setActive(false);
    }
}

// Particle systems added until `total` particles are live, each with the motion and look of
// `like` (or dots without one), spread over the view and living long enough to be measured.
void addParticles(engine::Engine& e, int total, const char* like) {
    engine::GameObject* model = like ? e.activeScene().findByName(like) : nullptr;
    for (int i = 0; total > 0; ++i) {
        engine::GameObject& o = e.activeScene().createObject("bench particles");
        o.transform().setLocalPosition({-6.0f + static_cast<float>(i % 12), -2.0f + static_cast<float>(i / 12), 0});
        auto& ps = o.addComponent<engine::ParticleSystem>();
        if (model) {
            const auto& m = *model->getComponent<engine::ParticleSystem>();
            ps.velocity = m.velocity, ps.gravity = m.gravity, ps.drag = m.drag, ps.blend = m.blend;
            ps.startSize = m.startSize, ps.endSize = m.endSize, ps.startAlpha = m.startAlpha, ps.endAlpha = m.endAlpha;
            if (auto* look = model->getComponent<engine::Renderer>()) {
                auto& r = o.addComponent<engine::SpriteRenderer>();
                r.art = look->art;
                r.setArtFolder(std::filesystem::path(look->artFile()).parent_path().parent_path().string());
                r.size = look->size;
                r.sortingOrder = look->sortingOrder;
            }
        }
        ps.spread = 1.5f;
        ps.lifetime = 10;
        ps.count = std::min(total, static_cast<int>(engine::ParticleSystem::kMaxParticles));
        total -= ps.count;
        ps.play();
    }
    for (int i = 0; i < 6; ++i) e.frame(1.0f / 60);
}

struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SoftwareTarget(int w = kWidth, int h = kHeight)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void drawFrames(benchmark::State& state, engine::Engine& engine) {
    SoftwareTarget target;
    engine::sdl::SdlRenderer renderer(target.renderer, target.surface);
    renderer.setSteadyTurnFrames(engine::sdl::SdlRenderer::kWindowSteadyTurnFrames); // as a window draws
    engine::DrawList list;
    auto frame = [&] {
        engine::buildDrawList(engine, list);
        renderer.draw(list, kHeight);
        SDL_RenderPresent(target.renderer);
    };
    // The first frame rasterises the scene's art into the renderer's cache; the frames timed
    // are the ones after it, as in play (rasterising is RasteriseGunSceneArtAt1080p's figure).
    frame();
    const int rasterisedBefore = renderer.artRasterisations();
    bench::FrameMeter meter(state);
    for (auto _ : state) frame();
    meter.report();
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["rasterised_in_loop"] = renderer.artRasterisations() - rasterisedBefore;
}

void RenderGunSceneFrameInSoftware(benchmark::State& state) {
    ShotScene s;
    if (s.playingParticles().empty()) return state.SkipWithError("no particle system is playing after the shot");
    drawFlat(s.g.engine);
    drawFrames(state, s.g.engine);
}

void RenderGunSceneAtRestInSoftware(benchmark::State& state) {
    bench::HeadlessGame g;
    g.engine.setScreenSize(kWidth, kHeight);
    g.loadGun("AK-47", 1000);
    for (int i = 0; i < 10; ++i) g.engine.frame(1.0f / 60);
    drawFlat(g.engine);
    drawFrames(state, g.engine);
}

// 3,000 live particles as dots over the shipped scene: what the draw list and the shapes cost.
void RenderGunSceneWith3000Particles(benchmark::State& state) {
    ShotScene s;
    addParticles(s.g.engine, 3000, nullptr);
    drawFrames(state, s.g.engine);
}

// 3,000 live particles, each a textured smoke puff: far more than the game makes.
void RenderGunSceneWith3000SmokePuffs(benchmark::State& state) {
    ShotScene s;
    addParticles(s.g.engine, 3000, "smoke");
    drawFrames(state, s.g.engine);
}

void RenderGunSceneWithArtInSoftware(benchmark::State& state) {
    ShotScene s;
    if (s.playingParticles().empty()) return state.SkipWithError("no particle system is playing after the shot");
    drawFrames(state, s.g.engine);
}

// Every part's picture rasterised from its file for a 1080p window, as the first frame does.
void RasteriseGunSceneArtAt1080p(benchmark::State& state) {
    ShotScene s(1920, 1080);
    SoftwareTarget target(1920, 1080);
    engine::DrawList list;
    engine::buildDrawList(s.g.engine, list);
    int rasterised = 0;
    for (auto _ : state) {
        engine::sdl::SdlRenderer renderer(target.renderer, target.surface);
        renderer.draw(list, 1080);
        rasterised = renderer.artRasterisations();
    }
    state.counters["files"] = rasterised;
}

// Each gun fired with the trigger held for the frames of the loop, drawn at a window's size and at
// a scale-3 phone's: how many pictures the renderer rasterises a frame once the fire is going
// (the first second's frames, which meet every picture of the fire once, are left out).
void RasterisationsUnderFire(benchmark::State& state) {
    static const char* const guns[] = {"AK-47", "Pistol", "AR-15", "Shotgun", "Pump Shotgun", "Revolver", "Striker Pistol", "SMG"};
    const char* gun = guns[state.range(0)];
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    state.SetLabel(std::string(gun) + " " + std::to_string(width) + "x" + std::to_string(height));
    bench::HeadlessGame g;
    g.engine.setScreenSize(width, height);
    g.loadGun(gun, 1 << 30);
    g.engine.frame(1.0f / 60);
    g.weapon().Count = 1 << 30;
    g.weapon().CanFire = true;
    SoftwareTarget target(width, height);
    engine::sdl::SdlRenderer renderer(target.renderer, target.surface);
    renderer.setSteadyTurnFrames(engine::sdl::SdlRenderer::kWindowSteadyTurnFrames); // as a window draws
    engine::DrawList list;
    auto frame = [&] {
        g.engine.frame(1.0f / 60);
        engine::buildDrawList(g.engine, list);
        renderer.draw(list, height);
    };
    for (int i = 0; i < 60; ++i) frame();
    const int before = renderer.artRasterisations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["first_second"] = before;
    state.counters["rasterised_per_frame"] =
        static_cast<double>(renderer.artRasterisations() - before) / static_cast<double>(std::max<std::int64_t>(frames, 1));
}

void underFireArgs(benchmark::internal::Benchmark* b) {
    for (int gun = 0; gun < 8; ++gun) {
        b->Args({gun, 1280, 720});
        b->Args({gun, 2532, 1170});
    }
}

BENCHMARK(RasterisationsUnderFire)->Apply(underFireArgs)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyOfTheFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderGunSceneFrameInSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderGunSceneAtRestInSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderGunSceneWith3000Particles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderGunSceneWith3000SmokePuffs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderGunSceneWithArtInSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RasteriseGunSceneArtAt1080p)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
