// Press to report: a pointer press on the AK-47's trigger, pushed into SDL's event queue while
// the windowed game runs (dummy video driver, software drawing), goes through the window's
// event translation and a frame, and the time is taken when the mixer's output first carries a
// sample of the report. The mixer runs in an audio callback opened with the device's own
// buffer (48 kHz, 512 frames, SDL's dummy audio driver, which calls back at about real time).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

#include "app/GameSetup.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/services/RecordingServices.h"
#include "game/weapon/Prebacaj.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Listener {
    engine::Mixer* mixer = nullptr;
    std::atomic<bool> armed{false};
    std::atomic<bool> heard{false};
    std::atomic<Clock::rep> heardAt{0};
    std::atomic<int> silentBuffers{0};
};

void listen(void* self, Uint8* stream, int len) {
    auto& l = *static_cast<Listener*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    int frames = len / static_cast<int>(sizeof(float));
    l.mixer->mix(out, frames);
    bool sound = false;
    for (int i = 0; i < frames && !sound; ++i) sound = std::fabs(out[i]) > 1e-6f;
    l.silentBuffers = sound ? 0 : l.silentBuffers + 1;
    if (sound && l.armed.exchange(false)) {
        l.heardAt = Clock::now().time_since_epoch().count();
        l.heard = true;
    }
}

void PressToFirstSampleOfTheReport(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Listener listener;
    auto mixer = std::make_unique<engine::Mixer>(48000);
    listener.mixer = mixer.get();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return state.SkipWithError(SDL_GetError());
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512; // as the game's device asks for
    want.callback = &listen;
    want.userdata = &listener;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) return state.SkipWithError(SDL_GetError());

    app::GameSetup content;
    engine::RecordingServices recording;
    engine::Engine engine(recording.services(nullptr, mixer.get()));
    app::startGame(engine, content, {.scene = -1, .keys = false});
    recording.prefs.setInt("bullets", INT_MAX);
    content.registry().resetClassState();
    engine.loadSceneNow(engine.buildIndexOf("AK-47"));

    // Where the trigger is on screen, worked out on the window's thread each frame.
    std::atomic<int> frames{0}, pressX{-1}, pressY{-1};
    std::atomic<bool> stop{false};
    engine::sdl::WindowOptions options;
    options.beforeFrame = [&](engine::Engine& e) {
        if (stop) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        if (frames > 1) e.findWithTag("tr")->getComponent<game::Prebacaj>()->Count = INT_MAX; // never runs dry
        if (auto* tr = e.findWithTag("tr"); tr && e.mainCamera()) {
            engine::Vector3 world = tr->transform().position();
            if (auto* box = tr->getComponent<engine::BoxCollider>()) world = box->worldCenter();
            engine::Vector3 s = e.mainCamera()->worldToScreenPoint(world);
            pressX = static_cast<int>(s.x);
            pressY = e.screenHeight() - static_cast<int>(s.y);
        }
        ++frames;
    };
    SDL_PauseAudioDevice(device, 0);
    std::thread window([&] { engine::sdl::runWindow(engine, options); });
    while (frames < 30) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto button = [&](bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = pressX;
        e.button.y = pressY;
        SDL_PushEvent(&e);
    };
    // One press and release, measured from the push of the press. False when no report came.
    auto press = [&](double& seconds) {
        while (listener.silentBuffers < 4) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        listener.heard = false;
        listener.armed = true;
        Clock::time_point t0 = Clock::now();
        button(true);
        while (!listener.heard && Clock::now() - t0 < std::chrono::seconds(1))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        button(false);
        if (!listener.heard) return false;
        seconds = std::chrono::duration<double>(Clock::duration(listener.heardAt.load()) - t0.time_since_epoch()).count();
        return true;
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> phase(0, 16667); // presses fall anywhere in a frame
    double seconds = 0, worst = 0;
    bool ok = press(seconds); // the first shot synthesises the report; not timed
    for (auto _ : state) {
        if (!ok) break;
        std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
        ok = press(seconds);
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    stop = true;
    window.join();
    SDL_CloseAudioDevice(device);
    if (!ok) return state.SkipWithError("a press on the trigger brought no report within a second");
    state.counters["worst_ms"] = worst * 1000;
    state.counters["buffer_frames"] = have.samples;
    state.counters["buffer_ms"] = 1000.0 * have.samples / have.freq;
}
BENCHMARK(PressToFirstSampleOfTheReport)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
