/*
 * Brings the desktop game up step by step and hands it to the backend's window loop. playWindowed
 * loads the backend, opens the player's store, reads the content with the player's own guns and
 * finds the starting scene, and then asks for a display, video and sound. A required step that
 * fails writes its reason to err and returns before the later ones begin. The services are locals
 * passed on by reference or pointer; the engine is made inside the last try block, so it is gone
 * before they are destroyed.
 */
#include "app/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "app/GameSetup.h"
#include "app/KeyboardControls.h"
#include "engine/core/ContentError.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreError.h"
#include "engine/services/DesktopAppServices.h"
#include "engine/services/DesktopBridge.h"
#include "engine/services/DesktopReachability.h"
#include "engine/services/DesktopUrlOpener.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/ServiceBundle.h"
#include "engine/services/StderrLog.h"
#include "game/weapon/Prebacaj.h"

#include "app/Backend.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace app {

// Looks at the environment alone; whether video really starts is found out by startVideo. A
// variable that is set but empty counts as unset: an empty DISPLAY with WAYLAND_DISPLAY=wayland-0
// gives true through the second.
bool displayAvailable() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* d = std::getenv(v); d && *d) return true;
    return false;
}

std::string noDisplayMessage() {
    return "slidelock: there is no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are not set); "
           "run it on a desktop, or play a script without a window with `slidelock run SCRIPT` "
           "(scripts/play run content/demo.script, for one)";
}

int playWindowed(const WindowedOptions& options, std::ostream& err) {
    std::string backendError;
    const engine::sdl::BackendEntry* backend = loadBackend(backendError);
    if (!backend) {
        err << "slidelock: no window: " << backendError << '\n';
        return kCannotPlay;
    }
    engine::StderrLog log(options.debugLines);
    std::filesystem::path dataFolder;
    std::unique_ptr<engine::SqlitePreferenceStore> prefs;
    try {
        dataFolder = engine::resolveDataFolder(options.dataDir);
        // A shot's write of the stock must not hold up its frame.
        prefs = engine::SqlitePreferenceStore::open(dataFolder, &log, {}, engine::StoreWrites::OffTheFrame);
    } catch (const engine::StoreError& e) {
        err << "slidelock: " << e.what() << '\n';
        return kCannotPlay;
    }
    std::unique_ptr<GameSetup> content;
    try {
        content = std::make_unique<GameSetup>();
        content->addOwnGuns(dataFolder / "guns");
    } catch (const engine::ContentError& e) {
        err << "slidelock: " << e.what() << '\n';
        return kCannotPlay;
    }
    // A gun left out does not stop the start: the player is told why and the game goes on without
    // it.
    for (const std::string& line : content->ownGuns().leftOut) err << "slidelock: left out of the guns folder: " << line << '\n';
    // Taken after addOwnGuns, so that --scene can name an own gun's scene too. It refers into
    // content, which must stay alive while the list is used.
    const std::vector<engine::SceneEntry>& buildList = content->buildList();
    int startScene = 0;
    if (options.scene) {
        auto named = std::find_if(buildList.begin(), buildList.end(), [&](const auto& s) { return s.name == *options.scene; });
        if (named == buildList.end()) {
            err << "slidelock: --scene: there is no scene named `" << *options.scene << "`; the scenes are:";
            for (std::size_t i = 0; i < buildList.size(); ++i) err << (i ? ", " : " ") << buildList[i].name;
            err << '\n';
            return kUnknownScene;
        }
        // The distance from the first entry is the build index, so the third scene gives 2.
        startScene = static_cast<int>(named - buildList.begin());
    }
    // SDL would open an invisible window on its off-screen driver and play on unseen.
    if (!displayAvailable()) {
        err << noDisplayMessage() << '\n';
        return kCannotPlay;
    }
    // Before the sound opens: with no display the player hears of that alone.
    if (std::string message; !backend->startVideo(message)) {
        err << message << '\n';
        return kCannotPlay;
    }

    engine::DesktopReachability reachability(options.offline);
    engine::DesktopUrlOpener urls(&log);
    engine::DesktopAppServices appServices;
    engine::DesktopBridge bridge;
    bridge.rumble = [backend](std::int64_t ms) { backend->rumbleGamepad(ms); };
    // closeAudio is the deleter, so the device is closed on each way out from here. If openAudio
    // gives null, the deleter is not run and the services get a null audio.
    std::unique_ptr<engine::AudioDevice, void (*)(engine::AudioDevice*)> audio(backend->openAudio(), backend->closeAudio);

    // No ad network on the desktop: the local provider's videos and banner, drawn in the window.
    engine::LocalAdProvider ads;
    engine::Services services = engine::makeServices(*prefs, log, reachability, urls, appServices,
                                                     {.bridge = &bridge,
                                                      .audio = audio.get(),
                                                      .ads = &ads,
                                                      .capture = backend->frameCapture(),
                                                      .art = backend->artMasks(),
                                                      .dataFolder = dataFolder.string(),
                                                      .notice = prefs->playerNotice()});
    try {
        engine::Engine engine(services);
        startGame(engine, *content);
        // A player's malfunctions come at other shots each time the game starts; the runner seeds its own.
        game::Prebacaj::malfunctionDice =
            game::MalfunctionDice::seeded(static_cast<std::int64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        // Index 0, which is also the value when no scene was asked for, skips the jump and leaves
        // the game where startGame put it.
        if (startScene > 0) {
            // The managers that outlive scenes are set up by the menu's first frame.
            engine.frame(0);
            engine.loadSceneNow(startScene);
        }
        // The hooks below hold keys by reference, so it must outlive runWindow. Key events and the
        // work before a frame both reach this one object.
        KeyboardControls keys;
        engine::sdl::WindowOptions w;
        w.maxFrames = options.maxFrames;
        w.accelerated = !options.software;
        // Without a width the game goes full screen. The height is read whenever there is a width,
        // so a caller must set both, say 1280 and 720, or neither.
        w.fullScreen = !options.width;
        if (options.width) {
            w.width = *options.width;
            w.height = *options.height;
        }
        w.onKey = [&keys](engine::Engine& e, const std::string& key, bool down) { keys.key(e, key, down); };
        w.beforeFrame = [&keys](engine::Engine& e) { keys.beforeFrame(e); };
        // The backdrop's raster is kept for the next start, which then reads it instead of
        // rasterising it again (the most of a windowed start's first frame).
        w.rasterFolder = (dataFolder / "cache" / "art").string();
        return backend->runWindow(engine, w);
    } catch (const engine::ContentError& e) {
        // Content can still fail this late, as scenes are loaded inside the block. Such an error
        // is told as it stands, while others are marked as having stopped the game.
        err << "slidelock: " << e.what() << '\n';
        return kCannotPlay;
    } catch (const std::exception& e) {
        err << "slidelock: the game stopped on an error: " << e.what() << '\n';
        return kCannotPlay;
    }
}

} // namespace app
