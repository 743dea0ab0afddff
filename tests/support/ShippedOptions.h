// A shipped gun scene on a test's engine, with its options menu worked as a player works it: the
// options button, a tab, a row's button pressed, the close control; the trigger held and let go.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/RecordingServices.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerTrigger.h"
#include "tests/support/ShippedContent.h"

namespace testing_support {

struct ShippedOptions {
    static constexpr int kRate = 48000;
    engine::RecordingServices services;
    std::unique_ptr<engine::Mixer> mixer;
    std::unique_ptr<engine::Engine> engine;

    // With `withMixer`, the game's sounds go to an offline mixer, mixed by `mix`. The store
    // outlives restarts.
    explicit ShippedOptions(bool withMixer = false) {
        if (withMixer) mixer = std::make_unique<engine::Mixer>(kRate);
        services.prefs.setInt("bullets", 100);
    }

    // A fresh start of the game (every class's state as a new run has it) in `gun`'s scene.
    void start(const std::string& gun) {
        engine.reset();
        shippedContent().registry().resetClassState();
        engine = std::make_unique<engine::Engine>(services.services(nullptr, mixer.get()));
        startShipped(*engine);
        engine->setScreenSize(1280, 720);
        engine->loadSceneNow(engine->buildIndexOf(gun));
        frames(30); // the gun ready to fire
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    void click(const std::string& path) {
        engine::GameObject* o = engine->findByPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        o->getComponent<engine::Button>()->click();
    }
    // Opens the options menu on tab `tab` (1 the first), so that its rows have started.
    void openTab(int tab) {
        click("Canvas/options");
        frames(12);
        click("Canvas/menu/back/tab " + std::to_string(tab));
        frames(1);
    }
    void close() {
        click("Canvas/menu/back/close");
        frames(12);
    }
    // Presses a row of an open page `times` times: `row` is its path under the panel.
    void choose(const std::string& row, int times = 1) {
        for (int i = 0; i < times; ++i) click("Canvas/menu/back/" + row);
    }
    void trigger(bool down) {
        auto* fire = engine->findByPath("Canvas/status/FIRE")->getComponent<engine::PointerTrigger>();
        if (down) fire->pointerDown();
        else fire->pointerUp();
    }
    std::vector<float> mix(int samples) {
        std::vector<float> out(static_cast<std::size_t>(samples));
        mixer->mix(out.data(), samples);
        return out;
    }
};

} // namespace testing_support
