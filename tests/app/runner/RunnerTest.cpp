/*
 * Plays short scripts through the whole runner on small fixture scenes and checks the exit code,
 * the printed output, the error stream and the recorded trace. Two behaviours defined here take
 * the place of the game's: one counts presses that hit its collider, the other calls platform
 * services from button listeners. They must be registered before the runner loads a scene that
 * names them, so each play sets up its content first and builds the runner after. The exit codes
 * follow one rule: 0 for a run that reached its end, 1 for a failed expect or an error thrown by
 * game code, 2 for a mistake in the script.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Backend.h"
#include "app/GameSetup.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptParser.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdService.h"
#include "engine/widgets/Text.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;

namespace {

// Counts the primary-button presses that land on its own collider, the way a gun part reads a
// touch: a ray from the main camera through the pointer. Each press rewrites the label and the
// store, so the trace shows them.
struct PressCounter : ComponentType<PressCounter, Behaviour> {
    static constexpr std::string_view kTypeName = "PressCounter";
    int presses = 0;
    // Refreshed on every update, pressed or not, so that the drag test can read where the pointer
    // was in the last frame.
    Vector2 pointer;
    Ref<Text> label;

    // The pointer is stored before the first early return; moved below it, the field would change
    // only on presses. After that, a frame counts only if the button went down in it and the ray's
    // hit belongs to this very object.
    void update() override {
        Engine& e = Engine::current();
        Vector3 p = e.input().mousePosition();
        pointer = {p.x, p.y};
        if (!e.input().getMouseButtonDown(0)) return;
        RaycastHit hit;
        Camera* cam = e.mainCamera();
        // The order of the tests matters: the camera is checked before it is used, and the hit is
        // read only after raycast has reported one.
        if (!cam || !Physics::raycast(e, cam->screenPointToRay(pointer), hit) || &hit.gameObject() != &gameObject()) return;
        ++presses;
        // With the label set to null this line throws, after the count has gone up but before the
        // store is written. One test below relies on that throw.
        label->setText("presses: " + std::to_string(presses));
        e.prefs().setInt("presses", presses);
    }
    // The strings are the names that scripts use, as in `PressCounter.presses`; renaming one
    // breaks the scripts even if the member keeps its name.
    void fields(FieldVisitor& v) override {
        v.field("presses", presses);
        v.field("pointer", pointer);
        v.field("label", label);
    }
};

// Calls each platform service when a button's listener names it.
struct ServiceCaller : ComponentType<ServiceCaller, Behaviour> {
    static constexpr std::string_view kTypeName = "ServiceCaller";
    // Stays at -1 until an ad has ended, then holds the result as a number. The tests below read 0
    // as failed, 1 as skipped and 2 as finished.
    int lastResult = -1;

    // Done in awake so that the `initialize` event is in the trace ahead of any `show` a script
    // brings about.
    void awake() override { Engine::current().services().ads->initialize("test-game", false); }
    void methods(MethodVisitor& v) override {
        auto services = []() -> Services& { return Engine::current().services(); };
        v.method("vibrate", [&] { services().bridge->call(7, "vibrate", {std::int64_t{50}}); });
        v.method("openUrl", [&] { services().urls->open("https://example.com/slidelock"); });
        v.method("quit", [&] { services().app->quit(); });
        v.method("rewarded", [&] {
            // The result arrives through a callback, possibly after seconds of game time, so
            // scripts run frames between the click and reading lastResult.
            services().ads->show("rewardedVideo", [this](AdService::ShowResult r) { lastResult = static_cast<int>(r); });
        });
        v.method("fail", [] { throw std::logic_error("the caller broke"); });
        v.method("complain", [] { Engine::current().logLine("the caller has a complaint"); });
    }
    void fields(FieldVisitor& v) override { v.field("lastResult", lastResult); }
};

// Owns the trace that the runner writes into while it plays. Keep the outcome alive for as long as
// the pointers from events() are in use.
struct RunOutcome {
    int code = -1;
    std::string out, err;
    RecordingTrace trace;

    std::vector<const TraceEvent*> events(std::string_view ev) const { return trace.all(ev); }
};

struct RunnerFixture : ::testing::Test {
    // Content, streams and runner last for one call, so two plays share nothing unless both are
    // given the same dataDir. The outcome is made on the heap before the run because the options
    // hold a pointer to its trace, and that address must stay good after the return. The last
    // parameter picks the folder of fixture scenes.
    std::unique_ptr<RunOutcome> play(std::string_view text, std::optional<std::string> dataDir = std::nullopt,
                                     const char* fixtures = "runner") {
        auto r = std::make_unique<RunOutcome>();
        app::GameSetup content(std::filesystem::path(SLIDELOCK_FIXTURE_DIR) / fixtures);
        content.registry().add<PressCounter>();
        content.registry().add<ServiceCaller>();
        std::ostringstream out, err;
        app::RunnerOptions options;
        options.dataDir = std::move(dataDir);
        options.trace = &r->trace;
        options.out = &out;
        options.err = &err;
        app::useBackend(options);
        app::Runner runner(content.buildList(), options);
        r->code = runner.run(app::parseScript(text, "t.script"));
        r->out = out.str();
        r->err = err.str();
        return r;
    }
};

TEST_F(RunnerFixture, ATapOnTheColliderReachesTheBehaviourAndAPressBesideItDoesNot) {
    // `tap` runs the frames it needs, so its count can be printed at once, while a bare `press` is
    // seen only after `frames`. The press at 100 100 misses the collider: the count stays at 1,
    // and the label and the store, written only on a counted press, agree with it.
    auto r = play(R"(load Counter
frames 1
tap tag:target
print tag:target PressCounter.presses
press 100 100
frames 1
release
frames 1
print tag:target PressCounter.presses
print text Canvas/label
print pref presses
)");
    ASSERT_EQ(r->code, 0) << r->err;
    EXPECT_EQ(r->out, "1\n1\npresses: 1\n1\n");
}

// The panel's button covers the middle of the part's collider; the locked button is below it.
TEST_F(RunnerFixture, ATapOnAButtonPressesItAsAFingerWouldAndThePartUnderItFeelsNothing) {
    // The first tap aims at the part, but the button above it takes the press, so the count prints
    // 0. The tap at 640 480 is clear of the button and still on the collider, which makes it 1.
    // The press that is dragged away starts on the button, so the part does not get that one
    // either and the last print is 1 again.
    auto r = play(R"(load Panel
frames 1
tap tag:part
print tag:part PressCounter.presses
tap path:Canvas/complain
tap 640 480
print tag:part PressCounter.presses
click Canvas/complain
tap path:Canvas/locked
click Canvas/locked
press 640 360
drag 0 100 2
release
frames 1
print tag:part PressCounter.presses
)",
                  std::nullopt, "runner_widgets");
    ASSERT_EQ(r->code, 0) << r->err;
    EXPECT_EQ(r->out, "0\n1\n1\n") << "only the tap beside the button reached the part";
    // Two taps and a click on the open button; the press dragged off it before its release is no click.
    EXPECT_EQ(r->events("log").size(), 3u) << r->err;
    auto bad = play("load Panel\ntap path:Canvas/label\n", std::nullopt, "runner_widgets");
    EXPECT_EQ(bad->code, 2);
    EXPECT_NE(bad->err.find("t.script:2: object Canvas/label has no BoxCollider or BoxCollider2D to aim at, nor a widget"),
              std::string::npos)
        << bad->err;
}

TEST_F(RunnerFixture, ExpectPassesOnAMatchAndEndsTheRunWith1NamingTheLineOnAMismatch) {
    // `index == 1.0` passes although the index is the whole number 1, so the two sides are
    // compared as numbers and not as text.
    auto pass = play(
        "load Counter\ntap tag:target\nexpect tag:target PressCounter.presses == 1\nexpect index == 1.0\n"
        "expect text path:Canvas/label == \"presses: 1\"\n");
    EXPECT_EQ(pass->code, 0) << pass->err;

    // A mismatch says something about the game and not about the script, hence 1 and not 2. The
    // trailing print is there to show that nothing after the failed line runs.
    auto fail = play("load Counter\ntap tag:target\nexpect tag:target PressCounter.presses == 2\nprint scene\n");
    EXPECT_EQ(fail->code, 1);
    EXPECT_NE(fail->err.find("t.script:3:"), std::string::npos) << fail->err;
    EXPECT_NE(fail->err.find("is `1`, expected `2`"), std::string::npos) << fail->err;
    EXPECT_EQ(fail->out, "") << "the run stops at the failed expect";
}

TEST_F(RunnerFixture, TheTraceHasTheSceneTextPrefAndServiceEventsWithTheirFrames) {
    // One click on Canvas/ring accounts for the vibration, the opened address, the quit and the
    // ad. The quit is only recorded: the commands after it still run, and the complaint they cause
    // is in the log. The ad's ending is queued before the click, so a single frame is enough for
    // lastResult to become 1, skipped.
    auto r = play(R"(load Counter
frames 2
tap tag:target
ads result skipped
click Canvas/ring
frames 1
expect path:caller ServiceCaller.lastResult == 1
click Canvas/complaint
)");
    ASSERT_EQ(r->code, 0) << r->err;

    auto scenes = r->events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    // The scene is loaded before any frame has run, so its event carries frame 0.
    EXPECT_EQ(scenes[0]->frame, 0u);
    EXPECT_EQ(std::get<std::string>(*scenes[0]->find("name")), "Counter");
    EXPECT_EQ(std::get<std::int64_t>(*scenes[0]->find("index")), 1);

    // The press goes down in the first frame after `tap` queued it: frame 3.
    auto texts = r->events("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->frame, 3u);
    EXPECT_EQ(std::get<std::string>(*texts[0]->find("path")), "Canvas/label");
    EXPECT_EQ(std::get<std::string>(*texts[0]->find("text")), "presses: 1");

    auto prefs = r->events("pref");
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*prefs[0]->find("key")), "presses");
    EXPECT_EQ(std::get<std::int64_t>(*prefs[0]->find("value")), 1);

    auto vibrate = r->events("vibrate");
    ASSERT_EQ(vibrate.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(*vibrate[0]->find("ms")), 50);
    auto urls = r->events("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*urls[0]->find("url")), "https://example.com/slidelock");
    EXPECT_TRUE(std::get<bool>(*urls[0]->find("opened")));
    EXPECT_EQ(r->events("quit").size(), 1u);

    auto ads = r->events("ad");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*ads[0]->find("call")), "initialize");
    EXPECT_EQ(std::get<std::string>(*ads[0]->find("gameId")), "test-game");
    EXPECT_EQ(std::get<std::string>(*ads[1]->find("call")), "show");
    EXPECT_EQ(std::get<std::string>(*ads[1]->find("placement")), "rewardedVideo");
    EXPECT_EQ(std::get<std::string>(*ads[1]->find("result")), "skipped");

    // The game's log lines are traced and shown on the runner's error stream.
    auto logs = r->events("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*logs[0]->find("line")), "the caller has a complaint");
    EXPECT_NE(r->err.find("the caller has a complaint\n"), std::string::npos) << r->err;
}

TEST_F(RunnerFixture, TheScriptsOwnStoreWritesAreNotTracedAsTheGames) {
    // A key that was never stored prints `none` and not a default such as 0, so a script can tell
    // the two apart.
    auto r = play("pref int bullets 5\npref string name \"a b\"\nprint pref bullets\nprint pref name\nprint pref absent\n");
    ASSERT_EQ(r->code, 0) << r->err;
    EXPECT_EQ(r->out, "5\na b\nnone\n");
    EXPECT_TRUE(r->events("pref").empty());
}

TEST_F(RunnerFixture, DragMovesThePointerInWorldUnitsOneStepAFrame) {
    // target at (2, 1) under a camera of half height 5 on 1280x720: pixel (784, 432), 72 px a unit.
    auto r = play(R"(load Counter
press tag:target
frames 1
expect tag:target PressCounter.pointer == "784 432"
drag 1w -0.5w 4
expect tag:target PressCounter.pointer == "856 396"
moveby -10 0
expect tag:target PressCounter.pointer == "856 396"
frames 1
expect tag:target PressCounter.pointer == "846 396"
)");
    EXPECT_EQ(r->code, 0) << r->err;
}

TEST_F(RunnerFixture, SetAndPrintReachTheSameFieldsAndTextsPrintLineBreaksAsBackslashN) {
    // Setting 41 and tapping gives 42, so `set` writes the very field that the behaviour counts
    // in. A vector may be given with commas but prints with spaces. Printing a line break as two
    // characters keeps each print on one line of output.
    auto r = play(R"(load Start
print text Canvas/title
load Counter
set tag:target PressCounter.presses 41
tap tag:target
print tag:target PressCounter.presses
set name:target Transform.position "5,0,0"
print path:target BoxCollider.size
expect path:target Transform.position == "5 0 0"
print active Canvas/hidden
)");
    ASSERT_EQ(r->code, 0) << r->err;
    EXPECT_EQ(r->out, "two\\nlines\n42\n1 1 1\nfalse\n");
}

// Commands that name what is not there are errors of the script (exit 2, naming the line);
// errors raised by game code end the run with 1 and say so.
struct FailingRun {
    // The message opens with the line of the command at fault, which is not always the script's
    // first.
    const char* script;
    int code;
    const char* message;
};

TEST_F(RunnerFixture, CommandsNamingWhatIsNotThereEndTheRunWith2NamingTheLine) {
    // Several messages also list what does exist, so the author of a script can correct a name
    // without opening the scene. The last case asks for index 2 of a build list that holds 0 and
    // 1, just past its end.
    const FailingRun cases[] = {
        {"load Counter\npress tag:nothing\n", 2, "t.script:2: no active object tagged nothing in scene Counter"},
        {"load Counter\nprint path:Canvas/none Text.text\n", 2, "t.script:2: no object at path Canvas/none"},
        {"load Counter\nset tag:target PressCounter.presses many\n", 2,
         "t.script:2: PressCounter on target: field presses: expected a whole number, got `many`"},
        {"load Counter\nprint tag:target Reload.x\n", 2,
         "t.script:2: object target has no component Reload (it has BoxCollider, PressCounter)"},
        {"load Counter\nclick path:target\n", 2, "t.script:2: object target has no Button"},
        {"load Counter\nclick Canvas/hidden\n", 2, "t.script:2: object Canvas/hidden is not active"},
        {"load Counter\npress name:caller\n", 2, "t.script:2: object caller has no BoxCollider or BoxCollider2D"},
        {"load Start\ntouch move 3 1 1\n", 2, "t.script:2: touch move: touch 3 is not down"},
        {"print scene\nload Nowhere\n", 2,
         "t.script:2: load: no scene `Nowhere`; expected a build index or name (the build list has 0 Start, 1 Counter)"},
        {"load 2\n", 2, "t.script:1: load: no scene `2`"},
    };
    for (const FailingRun& c : cases) {
        auto r = play(c.script);
        EXPECT_EQ(r->code, c.code) << c.script;
        EXPECT_NE(r->err.find(c.message), std::string::npos) << c.script << "\n" << r->err;
    }
    // A bad load is found before anything runs: the print before it shows nothing.
    EXPECT_EQ(play("print scene\nload Nowhere\n")->out, "");
}

TEST_F(RunnerFixture, AnErrorRaisedByGameCodeIsARuntimeErrorAtTheLineWithCode1) {
    auto r = play("load Counter\nframes 1\nset tag:target PressCounter.label null\ntap tag:target\n");
    EXPECT_EQ(r->code, 1);
    EXPECT_NE(r->err.find("runtime error at t.script:4: reference not set"), std::string::npos) << r->err;
}

TEST_F(RunnerFixture, AdsFollowTheScriptedReadinessAndResults) {
    // The third print comes 4.9 seconds into the countdown and still shows the 0 of the previous
    // ad, not a new failure. Only the last 0.1 s completes the 5 seconds and turns it into 2.
    auto r = play(R"(load Counter
ads ready rewardedVideo no
click Canvas/ring
frames 1
print path:caller ServiceCaller.lastResult
ads ready rewardedVideo yes
ads result failed
click Canvas/ring
frames 1
print path:caller ServiceCaller.lastResult
click Canvas/ring
seconds 4.9
print path:caller ServiceCaller.lastResult
seconds 0.1
print path:caller ServiceCaller.lastResult
)");
    ASSERT_EQ(r->code, 0) << r->err;
    // Not ready: failed; then the queued failure; then, with nothing queued, the video plays
    // its 5 s countdown and finishes.
    EXPECT_EQ(r->out, "0\n0\n0\n2\n");
}

TEST_F(RunnerFixture, OneAdsResultQueuesSeveralEndingsInTheirOrder) {
    // The second `ads result` adds to the queue and does not replace it, and each show takes one
    // ending from the front. A queued ending arrives within one frame; the fourth click finds the
    // queue empty and needs the full 5 seconds.
    auto r = play(R"(load Counter
ads ready rewardedVideo yes
ads result skipped failed
ads result skipped
click Canvas/ring
frames 1
print path:caller ServiceCaller.lastResult
click Canvas/ring
frames 1
print path:caller ServiceCaller.lastResult
click Canvas/ring
frames 1
print path:caller ServiceCaller.lastResult
click Canvas/ring
seconds 5
print path:caller ServiceCaller.lastResult
)");
    ASSERT_EQ(r->code, 0) << r->err;
    // Skipped, failed, then the next command's skip; then nothing is queued and it finishes.
    EXPECT_EQ(r->out, "1\n0\n1\n2\n");
}

TEST_F(RunnerFixture, ADataDirKeepsTheStoreBetweenRunsAndWithoutOneEachRunStartsEmpty) {
    engine::testing::TempFolder dir;
    auto first = play("load Counter\ntap tag:target\n", dir.path().string());
    ASSERT_EQ(first->code, 0) << first->err;
    // This script loads no scene and presses nothing, so the 1 it prints can only have come from
    // the folder.
    auto second = play("print pref presses\n", dir.path().string());
    EXPECT_EQ(second->out, "1\n") << second->err;
    // The same script without a folder finds no value, so the earlier runs did not leave theirs in
    // some place that all runs share.
    EXPECT_EQ(play("print pref presses\n")->out, "none\n");
}

} // namespace
