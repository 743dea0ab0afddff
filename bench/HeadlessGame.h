// The shipped game on the headless engine with recording services and the store in RAM, for
// the benchmarks: what a gun scene costs without a window, a disk or a trace.
#pragma once
#include "app/runner/ContentRoot.h"
#include "app/runner/Runner.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/FakeAppServices.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/RecordingBridge.h"
#include "engine/services/RecordingLog.h"
#include "engine/services/RecordingUrlOpener.h"
#include "game/GameRegistry.h"
#include "game/weapon/Prebacaj.h"

namespace bench {

struct HeadlessGame {
    engine::MemoryPreferenceStore prefs;
    engine::RecordingLog log;
    engine::FixedReachability reachability{true};
    engine::RecordingUrlOpener urls{&log};
    engine::FakeAppServices appServices;
    engine::RecordingBridge bridge{16};
    engine::ComponentRegistry registry;
    engine::Engine engine{services()};

    HeadlessGame() {
        game::registerGame(registry);
        engine.setBuildList(app::contentBuildList(app::contentRoot(), registry));
    }
    // Loads a gun scene by name with this stock; its set-up runs in the next frame.
    void loadGun(const char* name, int stock) {
        prefs.setInt("bullets", stock);
        game::Prebacaj::resetClassState();
        engine.loadSceneNow(engine.buildIndexOf(name));
    }
    game::Prebacaj& weapon() { return *engine.findWithTag("tr")->getComponent<game::Prebacaj>(); }

private:
    engine::Services services() {
        engine::Services s;
        s.prefs = &prefs;
        s.log = &log;
        s.reachability = &reachability;
        s.urls = &urls;
        s.app = &appServices;
        s.bridge = &bridge;
        return s;
    }
};

} // namespace bench
