// The keys of the window's input scheme, from SDL's key events to the HUD controls they press:
// each runs what a touch on its control runs, in the same frames, and only where the control
// takes presses; J jolts the device for one frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/KeyboardControls.h"
#include "engine/backend/sdl/SdlInputEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Widget.h"
#include "game/weapon/Prebacaj.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestEngine.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kW = 1280, kH = 720;

SDL_Event keyEvent(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event mouseEvent(bool down, int x, int yFromTop) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = yFromTop;
    return e;
}

// A gun scene's HUD controls at their paths, each 100 x 60 px, writing what they run (and in
// which frame) into one list.
struct Hud {
    testing_support::TestEngine t;
    engine::Scene* s = nullptr;
    std::vector<std::string> ran;

    Hud() {
        t.engine.setScreenSize(kW, kH);
        app::KeyboardControls::bindKeys(t.engine);
        s = &t.engine.newEmptyScene("hud");
        GameObject& canvas = s->createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        GameObject& status = s->createObject("status", &canvas);
        GameObject& fire = control(status, "FIRE", {1150, 120, 0});
        auto& trigger = fire.addComponent<engine::PointerTrigger>();
        trigger.onPointerDown.push_back([this] { note("FIRE down"); });
        trigger.onPointerUp.push_back([this] { note("FIRE up"); });
        button(status, "Reload", {1000, 120, 0});
        button(status, "rate button", {850, 120, 0});
        button(s->createObject("zoom lupa", &status), "zoom", {700, 120, 0});
        button(canvas, "options", {1200, 660, 0});
        button(canvas, "back", {80, 660, 0});
    }
    void note(const std::string& what) { ran.push_back(what + " in frame " + std::to_string(t.engine.time().frameCount)); }
    GameObject& control(GameObject& parent, const char* name, Vector3 at) {
        GameObject& o = s->createObject(name, &parent);
        o.transform().setPosition(at);
        o.addComponent<engine::SpriteRenderer>().size = {100, 60};
        return o;
    }
    engine::Button& button(GameObject& parent, const char* name, Vector3 at) {
        auto& b = control(parent, name, at).addComponent<engine::Button>();
        b.onClick.push_back([this, name] { note(std::string(name) + " clicked"); });
        return b;
    }
    // As the window queues an event.
    void queue(const SDL_Event& e) { engine::sdl::queueInputEvent(e, t.engine.input(), kW, kH); }
};

struct KeyCase {
    SDL_Keycode key;
    const char* control; // path under Canvas
    Vector3 at; // where a finger would press it
};

const KeyCase kKeys[] = {
    {SDLK_SPACE, "status/FIRE", {1150, 120, 0}},   {SDLK_r, "status/Reload", {1000, 120, 0}},
    {SDLK_f, "status/rate button", {850, 120, 0}}, {SDLK_z, "status/zoom lupa/zoom", {700, 120, 0}},
    {SDLK_o, "options", {1200, 660, 0}},           {SDLK_BACKSPACE, "back", {80, 660, 0}},
};

TEST(KeyboardControls, EachKeyRunsWhatAFingerHeldOnItsControlRunsInTheSameFrames) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.control);
        Hud byKey;
        byKey.queue(keyEvent(true, c.key));
        byKey.t.frames(3);
        byKey.queue(keyEvent(false, c.key));
        byKey.t.frames(2);

        Hud byTouch;
        int x = static_cast<int>(c.at.x), yFromTop = kH - static_cast<int>(c.at.y);
        byTouch.queue(mouseEvent(true, x, yFromTop));
        byTouch.t.frames(3);
        byTouch.queue(mouseEvent(false, x, yFromTop));
        byTouch.t.frames(2);

        ASSERT_FALSE(byTouch.ran.empty()) << "the touch reached no control";
        EXPECT_EQ(byKey.ran, byTouch.ran);
    }
    // What that is: the fire button is down while the key is held; a button clicks on release.
    Hud fire;
    fire.queue(keyEvent(true, SDLK_SPACE));
    fire.t.frames(3);
    fire.queue(keyEvent(false, SDLK_SPACE));
    fire.t.frames(1);
    EXPECT_EQ(fire.ran, (std::vector<std::string>{"FIRE down in frame 1", "FIRE up in frame 4"}));
}

TEST(KeyboardControls, AKeyDoesNothingWhereItsControlIsMissingOrTakesNoPresses) {
    Hud hud;
    hud.s->findByPath("Canvas/status/Reload")->getComponent<engine::Button>()->interactable = false;
    hud.s->findByPath("Canvas/options")->setActive(false);
    hud.t.engine.destroy(*hud.s->findByPath("Canvas/status/zoom lupa"));
    hud.t.frames(1);
    for (SDL_Keycode k : {SDLK_r, SDLK_o, SDLK_z}) {
        hud.queue(keyEvent(true, k));
        hud.t.frames(1);
        hud.queue(keyEvent(false, k));
        hud.t.frames(1);
    }
    EXPECT_EQ(hud.ran, std::vector<std::string>{});
    EXPECT_EQ(hud.t.engine.pointers().heldPresses(), 0u);
}

TEST(KeyboardControls, TheFireButtonLetsGoWhenTheKeyDoesEvenIfItWasLockedMeanwhile) {
    Hud hud;
    hud.queue(keyEvent(true, SDLK_SPACE));
    hud.t.frames(1);
    // The options menu opening hides the HUD while the key is held.
    hud.s->findByPath("Canvas/status")->setActive(false);
    hud.t.frames(1);
    hud.queue(keyEvent(false, SDLK_SPACE));
    hud.t.frames(1);
    EXPECT_EQ(hud.ran, (std::vector<std::string>{"FIRE down in frame 1", "FIRE up in frame 3"}));
    // A button locked while its key is held is not clicked by the release.
    hud.queue(keyEvent(true, SDLK_BACKSPACE));
    hud.t.frames(1);
    hud.s->findByPath("Canvas/back")->getComponent<engine::Button>()->interactable = false;
    hud.queue(keyEvent(false, SDLK_BACKSPACE));
    hud.t.frames(1);
    EXPECT_EQ(hud.ran.size(), 2u);
}

TEST(KeyboardControls, JGivesAJoltOfTwoAndAHalfGForOneFrameHoweverLongItIsHeld) {
    Hud hud;
    app::KeyboardControls keys;
    engine::Input& in = hud.t.engine.input();
    std::vector<float> felt;
    // As the window does each frame: the device's own acceleration (none here), then the keys.
    auto frame = [&] {
        in.setAcceleration({});
        keys.beforeFrame(hud.t.engine);
        hud.t.frames(1);
        felt.push_back(in.acceleration().length());
    };
    frame();
    keys.key("j", true);
    frame();
    frame();
    frame();
    keys.key("j", false);
    frame();
    EXPECT_EQ(felt, (std::vector<float>{0, 2.5f, 0, 0, 0}));
}

TEST(KeyboardControls, TheJoltFollowsTheKeyThePlayerGaveItAndNoKeyWhileTheOptionsWaitForOne) {
    Hud hud;
    app::KeyboardControls keys;
    engine::Input& in = hud.t.engine.input();
    engine::KeyMap shakeOnX;
    shakeOnX.bind("j", "x");
    in.setKeyMap(shakeOnX);
    std::vector<float> felt;
    // As the window does: the keyboard's own name to the controls, then to the input.
    auto frame = [&](const char* pressed) {
        in.setAcceleration({});
        if (pressed) {
            keys.key(hud.t.engine, pressed, true);
            in.queueKey(pressed, true);
        }
        keys.beforeFrame(hud.t.engine);
        hud.t.frames(1);
        felt.push_back(in.acceleration().length());
        if (pressed) {
            keys.key(hud.t.engine, pressed, false);
            in.queueKey(pressed, false);
        }
    };
    frame("j");
    frame("x");
    in.captureNextKey();
    frame("x");
    EXPECT_EQ(felt, (std::vector<float>{0, 2.5f, 0}));
    EXPECT_EQ(in.takeCapturedKey(), std::optional<std::string>("x"));
}

// The shipped AK-47, played through the window's input scheme, with what it did as trace lines.
struct ShippedAk47 {
    testing_support::TestEngine t;

    ShippedAk47() {
        testing_support::shippedContent().registry().resetClassState();
        testing_support::startShipped(t.engine, {.scene = -1, .keys = true});
        t.engine.setScreenSize(kW, kH);
        t.services.prefs.setInt("bullets", 100);
        t.engine.loadSceneNow(t.engine.buildIndexOf("AK-47"));
        t.frames(30);
        // Spent rounds, so that a reload has something to do.
        t.engine.findWithTag("tr")->getComponent<game::Prebacaj>()->countt = 3;
        t.trace.events.clear();
    }
    void queue(const SDL_Event& e) { engine::sdl::queueInputEvent(e, t.engine.input(), kW, kH); }
    std::vector<std::string> traced() const {
        std::vector<std::string> lines;
        for (const engine::TraceEvent& e : t.trace.events) {
            std::ostringstream line;
            line << e.frame << ' ' << e.ev;
            // Not a structured binding: clang 14 (the web build's) cannot capture one in a lambda.
            for (const auto& field : e.fields)
                std::visit([&](const auto& v) { line << ' ' << field.first << '=' << v; }, field.second);
            lines.push_back(line.str());
        }
        return lines;
    }
};

TEST(KeyboardControls, InTheShippedAk47EachKeyTracesWhatAFingerOnItsControlTraces) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.control);
        ShippedAk47 byKey;
        byKey.queue(keyEvent(true, c.key));
        byKey.t.frames(20);
        byKey.queue(keyEvent(false, c.key));
        byKey.t.frames(200);

        ShippedAk47 byFinger;
        auto* control = byFinger.t.engine.findByPath(std::string("Canvas/") + c.control)->getComponent<engine::Widget>();
        ASSERT_NE(control, nullptr);
        auto place = control->placeOn(kW, kH);
        ASSERT_TRUE(place.has_value());
        int x = static_cast<int>(place->x), yFromTop = kH - static_cast<int>(place->y);
        byFinger.queue(mouseEvent(true, x, yFromTop));
        byFinger.t.frames(20);
        byFinger.queue(mouseEvent(false, x, yFromTop));
        byFinger.t.frames(200);

        // The zoom moves the camera and traces nothing.
        float startSize = ShippedAk47().t.engine.mainCamera()->orthographicSize;
        float fingerSize = byFinger.t.engine.mainCamera()->orthographicSize;
        EXPECT_TRUE(!byFinger.traced().empty() || fingerSize != startSize) << "the finger did nothing";
        EXPECT_EQ(byKey.traced(), byFinger.traced());
        EXPECT_EQ(byKey.t.engine.mainCamera()->orthographicSize, fingerSize);
    }
}

TEST(KeyboardControls, OOpensTheOptionsMenuAndASecondOShutsIt) {
    ShippedAk47 g;
    GameObject* panel = g.t.engine.findByPath("Canvas/menu/back");
    ASSERT_NE(panel, nullptr);
    for (bool open : {true, false}) {
        g.queue(keyEvent(true, SDLK_o));
        g.t.frames(2);
        g.queue(keyEvent(false, SDLK_o));
        g.t.frames(30);
        EXPECT_EQ(panel->activeSelf(), open);
    }
}

} // namespace

// Keys of one's own, as a player sets them in the menu's options and finds them after a restart
// and in --help; the runner's keys are the window's.
namespace {

// A script with PAGE/ standing for the options page's content: the path, to the end of its line
// or to its ==, quoted (it has blanks).
std::string onPage(const std::string& script) {
    std::istringstream lines(script);
    std::string out, line;
    while (std::getline(lines, line)) {
        if (std::size_t at = line.find("PAGE/"); at != std::string::npos) {
            std::size_t end = std::min(line.find(" ==", at), line.size());
            line = line.substr(0, at) + "\"Canvas/Hints and Keys/Content/" + line.substr(at + 5, end - at - 5) + "\"" +
                   line.substr(end);
        }
        out += line + "\n";
    }
    return out;
}

std::string help(const std::filesystem::path& data) {
    std::ostringstream out, err;
    EXPECT_EQ(app::runCommandLine({"--help", "--data-dir", data.string()}, out, err), 0) << err.str();
    return out.str();
}

TEST(KeyboardControls, AKeyChosenInTheOptionsIsStoredKeptAcrossARestartShownByHelpAndResetToTheDefaults) {
    engine::testing::TempFolder data;
    // Reload onto Q; Q then refused for fire, with the word; R, moved away, reloads no more.
    testing_support::Played chosen = testing_support::playShipped(onPage(R"(pref int bullets 100
load Menu
frames 2
click Canvas/Options
frames 2
click PAGE/Key r
frames 1
key tap q
frames 2
expect text PAGE/Key r/Text == Q
expect text PAGE/Message == "Q is now reload."
expect pref "key r" == q
click PAGE/Key space
frames 1
expect text PAGE/Key space/Text == "press a key"
key tap q
frames 2
expect text PAGE/Message == "Q is already reload."
expect text PAGE/Key space/Text == Space
expect pref "key space" == none
load AK-47
seconds 0.5
set tag:tr Prebacaj.countt 3
key tap r
seconds 3
expect tag:tr Prebacaj.countt == 3
key tap q
seconds 4
expect tag:tr Prebacaj.countt == 30
)"),
                                                                  "choose.script", data.path().string());
    ASSERT_EQ(chosen.code, 0) << chosen.err;

    // Started again on the same data: Q still reloads.
    testing_support::Played again = testing_support::playShipped(R"(pref int bullets 100
load AK-47
seconds 0.5
set tag:tr Prebacaj.countt 3
key tap q
seconds 4
expect tag:tr Prebacaj.countt == 30
)",
                                                                 "again.script", data.path().string());
    EXPECT_EQ(again.code, 0) << again.err;
    std::string moved = help(data.path());
    EXPECT_NE(moved.find("  Q          reload\n"), std::string::npos) << moved;
    EXPECT_EQ(moved.find("  R          reload\n"), std::string::npos) << moved;

    // RESET KEYS: R reloads again, Q is nobody's, and --help says so.
    testing_support::Played reset = testing_support::playShipped(onPage(R"(pref int bullets 100
load Menu
frames 2
click Canvas/Options
frames 2
click PAGE/Reset Keys
frames 1
expect pref "key r" == none
expect text PAGE/Key r/Text == R
load AK-47
seconds 0.5
set tag:tr Prebacaj.countt 3
key tap q
seconds 3
expect tag:tr Prebacaj.countt == 3
key tap r
seconds 4
expect tag:tr Prebacaj.countt == 30
)"),
                                                                 "reset.script", data.path().string());
    EXPECT_EQ(reset.code, 0) << reset.err;
    std::string defaults = help(data.path());
    EXPECT_NE(defaults.find("  R          reload\n"), std::string::npos) << defaults;
    EXPECT_EQ(defaults, help(data / "none yet")); // a folder with no store: the defaults, and nothing made there
    EXPECT_FALSE(std::filesystem::exists(data / "none yet"));
}

TEST(KeyboardControls, AKeyPressedForTheOptionsReachesNothingElseSoEscapeCanBeChosenWithoutQuitting) {
    testing_support::Played p = testing_support::playShipped(onPage(R"(load Menu
frames 2
click Canvas/Options
frames 2
click PAGE/Key j
frames 1
key tap escape
frames 3
expect text PAGE/Message == "Escape is already the device's back key (quits from the menu)."
click PAGE/Key escape
frames 1
key tap x
frames 3
expect pref "key escape" == x
key tap escape
frames 3
expect scene == Menu
)"),
                                                             "escape.script");
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_TRUE(p.trace.all("quit").empty());
    // The device's back key is X now: it quits from the menu.
    testing_support::Played x =
        testing_support::playShipped("pref string \"key escape\" x\nload Menu\nframes 2\nkey down x\nframes 2\n", "x.script");
    EXPECT_EQ(x.code, 0) << x.err;
    EXPECT_FALSE(x.trace.all("quit").empty());
}

} // namespace
