#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Logs every callback it receives, so one test pins the whole lifecycle order.
struct Recorder : ComponentType<Recorder, Behaviour> {
    static constexpr std::string_view kTypeName = "Recorder";
    // May stay null: addComponent<Recorder>() on a live scene runs awake and onEnable before the
    // caller can set it, and say() then drops the entry.
    std::vector<std::string>* log = nullptr;
    bool startRoutineInUpdate = false;
    float wait = -1; // < 0: next-frame steps

    void say(std::string s) {
        if (log) log->push_back(std::move(s));
    }
    void awake() override { say("awake"); }
    void onEnable() override { say("onEnable"); }
    void start() override { say("start"); }
    void fixedUpdate() override { say("fixed"); }
    void update() override {
        say("update");
        if (startRoutineInUpdate) {
            // Cleared first so that one request starts one routine, not another in each later
            // update.
            startRoutineInUpdate = false;
            startRoutine(steps());
            say("startRoutine returned");
        }
    }
    void onDisable() override { say("onDisable"); }

    // Three logged steps with two waits between them. Only the first wait depends on the wait
    // field; the second is one frame, so after routine 2 one more frame finishes it.
    Routine steps() {
        say("routine 1");
        if (wait < 0) co_await nextFrame();
        else co_await waitSeconds(wait);
        say("routine 2");
        co_await nextFrame();
        say("routine 3");
    }
};

struct FrameLoop : ::testing::Test {
    testing_support::TestEngine t;
    std::vector<std::string> log;
    Recorder* rec = nullptr;

    void SetUp() override {
        Scene& s = t.engine.newEmptyScene("loop");
        GameObject& o = s.createObject("recorder");
        rec = &o.addComponent<Recorder>();
        rec->log = &log; // awake and onEnable ran inside addComponent, before the log was set
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

TEST_F(FrameLoop, AddingToALiveSceneAwakesAndEnablesAtOnceAndStartsNextFrame) {
    std::vector<std::string> seen;
    GameObject& o2 = t.engine.activeScene().createObject("late2");
    auto c = std::make_unique<Recorder>();
    c->log = &seen;
    o2.addComponent(std::move(c));
    EXPECT_EQ(seen, (std::vector<std::string>{"awake", "onEnable"}));
    t.engine.frame(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"awake", "onEnable", "start", "fixed", "update"}));
}

TEST_F(FrameLoop, StartPrecedesFixedStepsWhichPrecedeUpdateWhichPrecedesRoutines) {
    rec->startRoutineInUpdate = true;
    t.engine.frame(0.02f);
    // The routine's first step runs inside the starting call, before update returns.
    EXPECT_EQ(take(), (std::vector<std::string>{"start", "fixed", "update", "routine 1", "startRoutine returned"}));
    t.engine.frame(0.02f);
    EXPECT_EQ(take(), (std::vector<std::string>{"fixed", "update", "routine 2"}));
    t.engine.frame(0.02f);
    EXPECT_EQ(take(), (std::vector<std::string>{"fixed", "update", "routine 3"}));
    EXPECT_EQ(t.engine.runningRoutines(), 0u);
}

TEST_F(FrameLoop, WaitSecondsResumesInTheFirstFrameWhoseElapsedTimeReachesTheWait) {
    struct Case {
        float wait;
        float dt;
        int framesUntilResume;
    } cases[] = {
        {0.1f, 0.02f, 5}, // exactly reached after five frames
        {0.1f, 1.0f / 60, 6}, // 0.0999... after six? 6/60 = 0.1: reached
        {0.05f, 0.02f, 3}, // 0.06 is the first sum at or above 0.05
        {0.0f, 0.02f, 1}, // a zero wait still yields to the next frame
        {0.3f, 1.0f / 60, 18},
    };
    for (auto c : cases) {
        // An old routine 2 entry left here would end the search below before any frame is counted.
        log.clear();
        rec->wait = c.wait;
        rec->startRoutineInUpdate = true;
        t.engine.frame(c.dt); // starts the routine; its wait begins in this frame
        int frames = 0;
        // Counts the frames after the starting one until the second step appears. For a 0.05 wait
        // at 0.02 the sums are 0.02, 0.04 and 0.06, so the count is 3. The limit of 100 makes a
        // routine that never resumes fail the check instead of looping for ever.
        while (std::find(log.begin(), log.end(), "routine 2") == log.end() && frames < 100) {
            t.engine.frame(c.dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilResume) << "wait " << c.wait << " at dt " << c.dt;
        t.frames(2, c.dt); // let the routine finish
    }
}

TEST_F(FrameLoop, ARoutineKeepsToItsOwnEnginesClockWhileAnotherEngineIsCurrent) {
    // A second engine made later is the current one; this fixture's engine still runs the
    // routine. Its waits must be counted on this engine's frames and time, not the other's.
    testing_support::TestEngine other;
    other.frames(500, 0.1f); // far ahead: 50 s and 500 frames
    for (float wait : {-1.0f, 0.1f}) {
        log.clear();
        rec->wait = wait;
        rec->startRoutineInUpdate = true;
        t.engine.frame(0.02f);
        int frames = 0;
        while (std::find(log.begin(), log.end(), "routine 2") == log.end() && frames < 100) {
            t.engine.frame(0.02f);
            ++frames;
        }
        // The -1 case waits with nextFrame and resumes after one frame; 0.1 s at 0.02 s a frame
        // takes five.
        EXPECT_EQ(frames, wait < 0 ? 1 : 5) << "wait " << wait;
        t.frames(2, 0.02f);
    }
}

TEST_F(FrameLoop, FixedStepsPerFrameFollowTheAccumulatedTime) {
    struct Case {
        float dt;
        std::vector<int> steps;
    } cases[] = {
        {0.0f, {0, 0, 0, 0}},  {0.01f, {0, 1, 0, 1}}, {0.02f, {1, 1, 1, 1}},
        {0.05f, {2, 3, 2, 3}}, {1.0f, {8, 8}}, // clamped to 1/3 s, then at most eight steps: a stall does not spiral
    };
    for (auto& c : cases) {
        // A fresh engine for each case, since time left over from one case would carry into the
        // next one's first frame.
        testing_support::TestEngine fresh;
        fresh.engine.newEmptyScene("fixed");
        std::vector<int> got;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Unused time carries over. With 0.05 and steps of 0.02, the first frame runs 2 and
            // leaves 0.01; the second has 0.06 and runs 3, leaving nothing.
            fresh.engine.frame(c.dt);
            got.push_back(fresh.engine.time().fixedStepsThisFrame);
        }
        EXPECT_EQ(got, c.steps) << "dt " << c.dt;
    }
}

TEST_F(FrameLoop, RoutinesOfADestroyedOrDeactivatedBehaviourNeverResume) {
    enum class Stop { DestroyObject, DeactivateObject, DisableBehaviour };
    for (Stop how : {Stop::DestroyObject, Stop::DeactivateObject, Stop::DisableBehaviour}) {
        std::vector<std::string> seen;
        GameObject& o = t.engine.activeScene().createObject("victim");
        auto c = std::make_unique<Recorder>();
        c->log = &seen;
        c->startRoutineInUpdate = true;
        Recorder& r = static_cast<Recorder&>(o.addComponent(std::move(c)));
        t.engine.frame(0.02f); // start, update: routine 1
        // Without a routine that really started, the check at the end would pass for nothing.
        ASSERT_NE(std::find(seen.begin(), seen.end(), "routine 1"), seen.end());
        switch (how) {
        case Stop::DestroyObject: t.engine.destroy(o); break;
        case Stop::DeactivateObject: o.setActive(false); break;
        case Stop::DisableBehaviour: r.setEnabled(false); break;
        }
        EXPECT_EQ(seen.back(), "onDisable");
        t.frames(3, 0.02f);
        // Switching the object back on must not revive the old routine. The update that runs then
        // starts no new one, because startRoutineInUpdate was cleared. A destroyed object is left
        // out, since o and r must not be used after it is gone.
        if (how != Stop::DestroyObject) {
            o.setActive(true);
            r.setEnabled(true);
            t.frames(3, 0.02f);
        }
        EXPECT_EQ(std::find(seen.begin(), seen.end(), "routine 2"), seen.end()) << static_cast<int>(how);
    }
}

// The start pass looks only at behaviours not started yet, and only after one may have become
// ready; each way of becoming ready starts the behaviour in the next frame, and only then.
TEST_F(FrameLoop, ABehaviourKeptFromStartingStartsInTheFrameAfterItIsFreed) {
    struct Case {
        const char* name;
        void (*hold)(GameObject& parked, GameObject& object, Recorder& r);
        void (*free)(GameObject& parked, GameObject& object, Recorder& r);
    };
    const Case cases[] = {
        {"its object deactivated, then activated", [](GameObject&, GameObject& o, Recorder&) { o.setActive(false); },
         [](GameObject&, GameObject& o, Recorder&) { o.setActive(true); }},
        {"disabled, then enabled", [](GameObject&, GameObject&, Recorder& r) { r.setEnabled(false); },
         [](GameObject&, GameObject&, Recorder& r) { r.setEnabled(true); }},
        // Moving in the tree runs no hooks: it was enabled all along, under a parent that is off.
        {"moved under an inactive parent, then back out",
         [](GameObject& parked, GameObject& o, Recorder&) { o.transform().setParent(&parked.transform(), false); },
         [](GameObject&, GameObject& o, Recorder&) { o.transform().setParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        Scene& scene = t.engine.activeScene();
        GameObject& parked = scene.createObject("parked");
        parked.setActive(false);
        GameObject& o = scene.createObject("late");
        auto made = std::make_unique<Recorder>();
        made->log = &seen;
        Recorder& r = static_cast<Recorder&>(o.addComponent(std::move(made)));
        c.hold(parked, o, r);
        t.frames(3, 0.02f);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "start"), 0);
        c.free(parked, o, r);
        t.engine.frame(0.02f);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "start"), 1);
        t.frames(2, 0.02f);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "start"), 1) << "once";
        EXPECT_EQ(seen.back(), "update");
        t.engine.destroy(o);
        t.engine.destroy(parked);
    }
}

// Only a start of its own: the update walks drop it after its first frame.
struct StartOnly : ComponentType<StartOnly, Behaviour> {
    static constexpr std::string_view kTypeName = "StartOnly";
    std::vector<std::string>* log = nullptr;
    void start() override { log->push_back("start only"); }
};

// Says its object's name in each update; the first one it says adds a behaviour like itself.
struct Namesake : ComponentType<Namesake, Behaviour> {
    static constexpr std::string_view kTypeName = "Namesake";
    std::vector<std::string>* log = nullptr;
    const char* adds = nullptr;
    void update() override {
        log->push_back(gameObject().name());
        if (const char* name = std::exchange(adds, nullptr))
            gameObject().scene().createObject(name).addComponent<Namesake>().log = log;
    }
};

TEST_F(FrameLoop, UpdatesKeepTheSceneOrderAsBehavioursWithoutOneDropOutOfTheWalk) {
    Scene& scene = t.engine.activeScene();
    rec->log = nullptr;
    std::vector<std::string> updates;
    for (const char* name : {"a", "b", "c", "d"}) {
        GameObject& o = scene.createObject(name);
        if (name[0] == 'a' || name[0] == 'c') o.addComponent<Namesake>().log = &updates;
        else o.addComponent<StartOnly>().log = &updates;
    }
    scene.findByName("c")->getComponent<Namesake>()->adds = "e";
    // The first frame runs the start-only ones' default updates; c adds e, which waits a frame.
    t.engine.frame(1.0f / 60);
    EXPECT_EQ(updates, (std::vector<std::string>{"start only", "start only", "a", "c"}));
    t.frames(2, 1.0f / 60);
    EXPECT_EQ(updates, (std::vector<std::string>{"start only", "start only", "a", "c", "a", "c", "e", "a", "c", "e"}));
}

TEST_F(FrameLoop, DelayedDestructionHappensInTheFirstFrameItIsDue) {
    GameObject& o = t.engine.activeScene().createObject("shell");
    Ref<GameObject> ref(&o);
    t.engine.destroy(o, 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay; the fifth reaches it.
    t.frames(4, 0.02f);
    EXPECT_TRUE(ref);
    t.frames(1, 0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.engine.activeScene().findByName("shell"), nullptr);
}

TEST_F(FrameLoop, AFrameTimeAboveAThirdOfASecondIsClamped) {
    t.engine.frame(2.0f);
    EXPECT_FLOAT_EQ(t.engine.time().deltaTime, 1.0f / 3.0f);
}

TEST(Ref, AReferenceToADestroyedObjectReadsAsMissing) {
    testing_support::TestEngine t;
    Scene& s = t.engine.newEmptyScene("refs");
    GameObject& parent = s.createObject("parent");
    GameObject& child = s.createObject("child", &parent);
    Ref<GameObject> p(&parent), c(&child);
    Ref<Transform> ct(&child.transform());
    s.destroy(parent);
    // destroy alone already makes the references read as missing, before collect runs.
    EXPECT_FALSE(p);
    EXPECT_FALSE(c); // children go with their parent
    EXPECT_FALSE(ct);
    EXPECT_THROW((void)p->name(), MissingObjectError);
    s.collect();
    EXPECT_EQ(p.get(), nullptr);
}

} // namespace

namespace {

// A routine that destroys its own object, or deactivates it, between two of its steps.
struct SelfDestroyer : engine::ComponentType<SelfDestroyer, engine::Behaviour> {
    static constexpr std::string_view kTypeName = "SelfDestroyer";
    bool deactivate = false;
    // Must be set before the first frame: start runs the routine's first step at once, and that
    // step writes through this pointer.
    int* steps = nullptr;
    void start() override { startRoutine(run()); }
    engine::Routine run() {
        ++*steps;
        co_await engine::nextFrame();
        ++*steps;
        if (deactivate) gameObject().setActive(false);
        else engine::Engine::current().destroy(gameObject());
        co_await engine::nextFrame();
        ++*steps; // never: the routine ended with its behaviour
    }
};

TEST(Routines, ARoutineThatEndsItsOwnBehaviourStopsAtItsNextWait) {
    for (bool deactivate : {false, true}) {
        testing_support::TestEngine t;
        engine::Scene& s = t.engine.newEmptyScene("self");
        int steps = 0;
        auto& d = s.createObject("doomed").addComponent<SelfDestroyer>();
        d.deactivate = deactivate;
        d.steps = &steps;
        // Frame one counts 1, and frame two counts 2 and ends the behaviour. The two frames left
        // over would raise the count to 3 if the routine were resumed.
        t.frames(4);
        EXPECT_EQ(steps, 2) << (deactivate ? "deactivated" : "destroyed");
        EXPECT_EQ(t.engine.runningRoutines(), 0u);
    }
}

} // namespace

namespace {

// Moves its object into the persistent scene when it awakes, as the app-wide managers do.
struct Survivor : engine::ComponentType<Survivor, engine::Behaviour> {
    static constexpr std::string_view kTypeName = "Survivor";
    std::vector<std::string>* log = nullptr;
    // Uses log without a null check, so log must be set before awake. That holds in a scene load,
    // where awake comes after the build function has set it, unlike in a live scene, where awake
    // runs inside addComponent.
    void awake() override {
        log->push_back(gameObject().name());
        host().dontDestroyOnLoad(gameObject());
    }
};

struct Namer : engine::ComponentType<Namer, engine::Behaviour> {
    static constexpr std::string_view kTypeName = "Namer";
    std::vector<std::string>* log = nullptr;
    void awake() override { log->push_back(gameObject().name()); }
};

} // namespace

TEST(SceneLoad, EveryObjectAwakesWhenEarlierOnesMoveIntoThePersistentSceneInTheirAwake) {
    testing_support::TestEngine t;
    std::vector<std::string> log;
    t.engine.setBuildList({{"Menu", [&](engine::Scene& s) {
                                s.createObject("first").addComponent<Survivor>().log = &log;
                                s.createObject("second").addComponent<Survivor>().log = &log;
                                s.createObject("third").addComponent<Namer>().log = &log;
                                s.createObject("fourth").addComponent<Namer>().log = &log;
                            }}});
    t.engine.loadSceneNow(0);
    // Each Survivor leaves the scene while its objects are being awakened. A plain index walk
    // would go from first at 0 to index 1, by then third, and miss second.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(t.engine.persistentScene().roots().size(), 2u);
}
