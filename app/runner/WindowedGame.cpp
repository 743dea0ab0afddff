/*
 * Checks for a display and runs the game in a window, from loading the backend to the exit code.
 * The backend comes first, then the preference store, so either failure ends the run before an
 * engine exists. The services are locals declared outside the block that holds the engine, so the
 * engine is destroyed before the objects it was given. Failures handled here become one line on
 * the error stream and the result 1; otherwise the backend's window loop supplies the result.
 */
#include "app/runner/WindowedGame.h"

#include <cstdlib>
#include <memory>
#include <ostream>

#include "app/runner/ContentRoot.h"
#include "app/runner/Runner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentError.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreError.h"
#include "engine/scene/Scene.h"
#include "engine/services/DesktopAppServices.h"
#include "engine/services/DesktopBridge.h"
#include "engine/services/DesktopReachability.h"
#include "engine/services/DesktopUrlOpener.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/ServiceBundle.h"
#include "engine/services/StderrLog.h"
#include "game/GameRegistry.h"

#include "app/runner/Backend.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace app {

// A variable that is set but empty counts as unset: DISPLAY="" with WAYLAND_DISPLAY="wayland-0"
// still gives true, through the second name.
bool displayAvailable() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* d = std::getenv(v); d && *d) return true;
    return false;
}

int playWindowed(const WindowedOptions& options, std::ostream& err) {
    std::string backendError;
    const engine::sdl::BackendEntry* backend = loadBackend(backendError);
    if (!backend) {
        err << "slidelock: no window: " << backendError << '\n';
        return 1;
    }
    // Declared before the store and the URL opener, which are given its address, so it is
    // destroyed after them.
    engine::StderrLog log;
    std::unique_ptr<engine::SqlitePreferenceStore> prefs;
    try {
        prefs = engine::SqlitePreferenceStore::open(engine::resolveDataFolder(options.dataDir), &log);
    } catch (const engine::StoreError& e) {
        err << "slidelock: " << e.what() << '\n';
        return 1;
    }
    engine::DesktopReachability reachability(options.offline);
    engine::DesktopUrlOpener urls(&log);
    engine::DesktopAppServices appServices;
    engine::DesktopBridge bridge;
    bridge.rumble = [backend](std::int64_t ms) { backend->rumbleGamepad(ms); };
    // The backend that opened the device also closes it. With no device the pointer is null and
    // closeAudio is not called.
    std::unique_ptr<engine::AudioDevice, void (*)(engine::AudioDevice*)> audio(backend->openAudio(), backend->closeAudio);

    // No ad network on the desktop: the local provider's videos and banner, drawn in the window.
    engine::LocalAdProvider ads;

    engine::ComponentRegistry registry;
    game::registerGame(registry);
    engine::Services services = engine::makeServices(*prefs, log, reachability, urls, appServices,
                                                     {.bridge = &bridge, .audio = audio.get(), .ads = &ads});
    try {
        engine::Engine engine(services);
        engine.setBuildList(contentBuildList(contentRoot(), registry));
        // Each scene's sounds are synthesised as it loads, not at their first play.
        if (services.audio)
            engine.addSceneLoadedListener([device = services.audio](engine::Scene& s) { engine::loadSceneClips(s, *device); });
        engine.loadSceneNow(0);
        engine::sdl::WindowOptions w;
        w.maxFrames = options.maxFrames;
        w.accelerated = options.gpu;
        w.beforeFrame = [](engine::Engine& e) {
            // Bounded by the scene count: with three scenes only keys 0 to 2 are looked at.
            for (int i = 0; i < 10 && i < e.sceneCount(); ++i)
                if (e.input().getKeyDown(std::to_string(i))) e.loadScene(i);
        };
        return backend->runWindow(engine, w);
    } catch (const engine::ContentError& e) {
        err << "slidelock: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "slidelock: the game stopped on an error: " << e.what() << '\n';
        return 1;
    }
}

} // namespace app
