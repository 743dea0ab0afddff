// The shipped game on the headless engine with recording services and the store in RAM, for
// the benchmarks: what a gun scene costs without a window, a disk or a trace.
#pragma once
#include "app/GameSetup.h"
#include "engine/loop/Engine.h"
#include "engine/services/RecordingServices.h"
#include "game/weapon/Prebacaj.h"

namespace bench {

struct HeadlessGame {
    app::GameSetup content;
    engine::RecordingServices recording;
    engine::PreferenceStore& prefs;
    engine::Engine engine;

    // With store, the game keeps its progress there instead of in RAM (the store must outlive it).
    explicit HeadlessGame(engine::PreferenceStore* store = nullptr)
        : prefs(store ? *store : recording.prefs), engine(recording.services(store)) {
        app::startGame(engine, content, {.scene = -1, .keys = false});
    }
    // Loads a gun scene by name with this stock; its set-up runs in the next frame.
    void loadGun(const char* name, int stock) {
        prefs.setInt("bullets", stock);
        content.registry().resetClassState();
        engine.loadSceneNow(engine.buildIndexOf(name));
    }
    game::Prebacaj& weapon() { return *engine.findWithTag("tr")->getComponent<game::Prebacaj>(); }
};

} // namespace bench
