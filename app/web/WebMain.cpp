// The game in a web page: the same content, engine and game as the desktop window, on the page's
// services; main sets everything up and hands the frames to the browser.
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <string_view>

#include "app/GameSetup.h"
#include "app/KeyboardControls.h"
#include "app/runner/ObjectFields.h"
#include "app/runner/Runner.h"
#include "app/web/RenderScaleSteps.h"
#include "app/web/SyncedPreferenceStore.h"
#include "app/web/TouchStartedAudio.h"
#include "app/web/WebServices.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlBrowserLoop.h"
#include "engine/backend/sdl/SdlArtMasks.h"
#include "engine/backend/sdl/SdlFrameCapture.h"
#include "engine/core/ContentError.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreError.h"
#include "engine/scene/GameObject.h"
#include "engine/services/DesktopAppServices.h"
#include "engine/scene/Scene.h"
#include "engine/services/DesktopBridge.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/ServiceBundle.h"
#include "engine/services/StderrLog.h"
#include "game/weapon/Prebacaj.h"

namespace {

// Everything the running game uses; made once and never destroyed, as the page ends the program.
struct WebGame {
    engine::StderrLog log;
    std::unique_ptr<app::web::SyncedPreferenceStore> prefs;
    app::web::WebReachability reachability;
    app::web::WebUrlOpener urls{&log};
    app::web::WebAppServices appServices;
    engine::DesktopBridge bridge;
    app::web::TouchStartedAudio audio{[] { return engine::sdl::SdlAudioDevice::open(); }};
    engine::LocalAdProvider ads;
    std::unique_ptr<app::GameSetup> content;
    app::KeyboardControls keys;
    std::unique_ptr<engine::Engine> engine;
    app::web::RenderScaleSteps scale;
};

WebGame* theGame = nullptr;

// clang-format off
// The page counts the frames drawn and notes when the first one was (the load time it reports);
// what the page leaves until the game is up (its offline copy) starts then.
EM_JS(void, jsFrameDone, (), {
    if (!Module.slidelockFrames) {
        Module.slidelockFirstFrameAt = performance.now();
        Module.slidelockMark("first-frame");
        if (Module.slidelockFirstFrame) setTimeout(Module.slidelockFirstFrame, 0);
    }
    Module.slidelockFrames = (Module.slidelockFrames || 0) + 1;
});
// clang-format on

// clang-format off
// Whether the player has touched the page or pressed a key yet (before the game was up, too).
EM_JS(int, jsHadGesture, (), {
    return Module.slidelockTouched ? 1 : 0;
});
EM_JS(int, jsPaused, (), { return Module.slidelockPaused() ? 1 : 0; });
// Whether the page has WebGL; where it has none, the page says so (index.html).
EM_JS(int, jsHasWebGL, (), { return Module.slidelockHasWebGL && !Module.slidelockHasWebGL() ? 0 : 1; });
// A step of the start on the page's timeline (web-pre.js).
EM_JS(void, jsMark, (const char* name), { Module.slidelockMark(UTF8ToString(name)); });
EM_JS(void, jsSetScaleStep, (double step), { Module.slidelockSetScaleStep(step); });
// clang-format on

// When the frame in hand and the one before it began (emscripten_get_now): the game's time in a
// frame and how far apart the frames come.
double frameStartedAt = 0, lastFrameStartedAt = 0;

void beforeFrame(engine::Engine& e) {
    if (frameStartedAt == 0) jsMark("frame");
    lastFrameStartedAt = frameStartedAt;
    frameStartedAt = emscripten_get_now();
    float x = 0, y = 0, z = 0;
    if (app::web::deviceAcceleration(x, y, z)) e.input().setAcceleration({x, y, z});
    theGame->keys.beforeFrame(e); // after the device's: a key's jolt adds to it
}

// clang-format off
EM_JS(void, jsShowFailure, (const char* what), {
    if (Module.slidelockFailed) Module.slidelockFailed(UTF8ToString(what));
});
// clang-format on

// Shown in place of the canvas: a page that stops on an error must say so rather than go blank.
void showFailure(const std::string& what) {
    std::cerr << "slidelock: " << what << '\n';
    jsShowFailure(what.c_str());
}

} // namespace

// For the page's console and its tests: a field of an object of the running game, as the runner's
// print shows it ("Text.text" of "Canvas/Bullet Txt"), or "active" for whether it is shown ("true",
// "false"); empty when there is no such object or field. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slidelock_web_read(const char* path, const char* typeAndField) {
    static std::string value;
    value.clear();
    if (!theGame || !theGame->engine) return value.c_str();
    if (engine::GameObject* o = theGame->engine->findByPath(path)) {
        if (std::string_view(typeAndField) == "active") {
            value = o->activeInHierarchy() ? "true" : "false";
            return value.c_str();
        }
        try {
            value = app::ObjectFields::read(*o, typeAndField).text;
        } catch (const std::exception&) {}
    }
    return value.c_str();
}

// The page calls this at each touch and key (index.html): the first opens the sound, from
// within the touch, as browsers want.
extern "C" EMSCRIPTEN_KEEPALIVE void slidelock_web_start_sound() {
    if (theGame) theGame->audio.start();
}

int main() {
    jsMark("main");
    setenv("SLIDELOCK_CONTENT_DIR", "/content", 1);
    auto* game = new WebGame; // lives as long as the page
    theGame = game;
    const std::string dataFolder = std::string(app::web::kDataMount) + "/slidelock";
    std::string notice;
    try {
        auto store = engine::SqlitePreferenceStore::open(dataFolder, &game->log);
        notice = store->playerNotice();
        game->prefs = std::make_unique<app::web::SyncedPreferenceStore>(std::move(store));
        jsMark("store");
    } catch (const engine::StoreError& e) {
        showFailure(e.what());
        return 1;
    }
    game->bridge.rumble = [](std::int64_t ms) { app::web::vibrate(ms); };
    // The sound opens at the first touch (TouchStartedAudio.h), or now when one came already.
    if (jsHadGesture()) game->audio.start();
    engine::Services services = engine::makeServices(*game->prefs, game->log, game->reachability, game->urls, game->appServices,
                                                     {.bridge = &game->bridge,
                                                      .audio = &game->audio,
                                                      .ads = &game->ads,
                                                      .capture = &engine::sdl::SdlFrameCapture::shared(),
                                                      .art = &engine::sdl::SdlArtMasks::shared(),
                                                      .dataFolder = dataFolder,
                                                      .notice = std::move(notice)});
    try {
        game->content = std::make_unique<app::GameSetup>();
        game->engine = std::make_unique<engine::Engine>(services);
        engine::Engine& e = *game->engine;
        app::startGame(e, *game->content);
        // A player's malfunctions come at other shots each time the game starts; the runner seeds its own.
        game::Prebacaj::malfunctionDice = game::MalfunctionDice::seeded(
            static_cast<std::int64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        jsMark("menu");
        engine::sdl::BrowserLoopOptions loop;
        loop.onKey = [](engine::Engine& e, const std::string& key, bool down) { theGame->keys.key(e, key, down); };
        loop.beforeFrame = &beforeFrame;
        loop.afterFrame = [game](engine::Engine&) {
            if (game->prefs->takeWrites()) app::web::syncData();
            // The first frame was drawn at CSS pixels (web-pre.js), its art rasterised at about a sixth of
            // a scale-3 screen's pixels: now the screen's own scale, the pictures standing in
            // until each is sharpened, one a frame (SdlArtCache::setStandIns), frames unjudged
            // meanwhile.
            static bool sharpened = false;
            if (!sharpened) {
                sharpened = true;
                jsSetScaleStep(game->scale.scale());
                game->scale.settle();
            }
            const double apart = lastFrameStartedAt > 0 ? frameStartedAt - lastFrameStartedAt : 0;
            if (game->scale.frameTook(emscripten_get_now() - frameStartedAt, apart)) jsSetScaleStep(game->scale.scale());
            jsFrameDone();
        };
        loop.paused = [] { return jsPaused() != 0; };
        loop.stopped = [](const std::string& what) { showFailure("the game stopped on an error: " + what); };
        // The page's graphics started while the game set itself up; without WebGL the game
        // stops here, and the page has said why.
        if (!jsHasWebGL()) return 0;
        if (!engine::sdl::startBrowserLoop(e, std::move(loop))) {
            showFailure("no canvas to draw on (WebGL is needed)");
            return 1;
        }
        jsMark("canvas");
    } catch (const engine::ContentError& e) {
        showFailure(e.what());
        return 1;
    } catch (const std::exception& e) {
        showFailure(std::string("the game stopped on an error: ") + e.what());
        return 1;
    }
    return 0;
}
