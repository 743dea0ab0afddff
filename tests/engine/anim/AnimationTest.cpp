#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct EventCounter : ComponentType<EventCounter, Behaviour> {
    static constexpr std::string_view kTypeName = "EventCounter";
    int hits = 0;
    void methods(MethodVisitor& v) override {
        v.method("Hit", [this] { ++hits; });
    }
};

struct Clips : ::testing::Test {
    testing_support::TestEngine t;
    GameObject* model = nullptr;
    GameObject* part = nullptr;
    Animation* anim = nullptr;
    EventCounter* events = nullptr;

    void SetUp() override {
        Scene& s = t.engine.newEmptyScene("anim");
        model = &s.createObject("model");
        part = &s.createObject("part", model);
        anim = &model->addComponent<Animation>();
        events = &model->addComponent<EventCounter>();
        AnimationClip c;
        c.name = "kick";
        c.length = 0.2f;
        AnimationTrack track;
        track.path = "part";
        track.keys = {{0, {0, 0, 0}, true}, {0.2f, {2, 0, 0}, true}};
        c.tracks = {track};
        c.events = {{0.1f, "Hit"}};
        anim->clips = {c};
    }
    float partX() const { return part->transform().localPosition().x; }
};

TEST_F(Clips, AClipPlaysFromItsStateTimeSamplesItsTracksAndStopsRewoundAtItsEnd) {
    ASSERT_TRUE(anim->play("kick"));
    EXPECT_FALSE(anim->play("missing"));
    t.frames(1, 0.05f);
    EXPECT_NEAR(partX(), 0.5f, 1e-5);
    EXPECT_TRUE(anim->isPlaying());
    t.frames(3, 0.05f); // reaches the end: the last pose, stopped, rewound
    EXPECT_NEAR(partX(), 2.0f, 1e-5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->state("kick")->time(), 0.0f);
    EXPECT_EQ(events->hits, 1); // crossed once

    anim->stop();
    anim->state("kick")->setTime(0.15f); // shows that pose at once
    EXPECT_NEAR(partX(), 1.5f, 1e-5);
    anim->state("kick")->setSpeed(0.5f);
    anim->play("kick");
    t.frames(1, 0.02f);
    EXPECT_NEAR(anim->state("kick")->time(), 0.16f, 1e-5);
    EXPECT_EQ(events->hits, 1); // starting past the event does not fire it again
}

TEST(Animators, StatesPlayByNameOrHashAndTransitionOnTheirParameters) {
    testing_support::TestEngine t;
    Scene& s = t.engine.newEmptyScene("animator");
    Animator& a = s.createObject("cover").addComponent<Animator>();
    a.states = {{"closed", 1, 1, false}, {"open", 0.5f, 1, false}};
    a.parameters = {{"isClosed", true}};
    a.transitions = {{"", "open", "isClosed", false}, {"", "closed", "isClosed", true}};
    a.defaultState = "closed";
    EXPECT_EQ(a.currentState(), "closed");
    a.setBool("isClosed", false);
    EXPECT_EQ(a.currentStateShortNameHash(), Animator::stringToHash("open"));
    a.speed = 2;
    t.frames(1, 0.1f);
    EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-5); // 0.1 s at speed 2 of a 0.5 s state
    EXPECT_TRUE(a.play(Animator::stringToHash("closed")));
    EXPECT_EQ(a.currentState(), "closed");
    EXPECT_FALSE(a.getBool("missing"));
    EXPECT_NE(Animator::stringToHash("open"), Animator::stringToHash("closed"));
}

// A panel waits for its state's normalised time to reach 0.99: a state that does not loop runs
// on past 1 and stays there, one that loops comes round below 1, and a state played from a
// normalised time starts from it.
TEST(Animators, ANormalisedTimeRunsPastOneUnlessTheStateLoopsAndStartsWhereThePlayAsks) {
    testing_support::TestEngine t;
    Animator& a = t.engine.newEmptyScene("animator").createObject("panel").addComponent<Animator>();
    a.states = {{"Show", 0.5f, 1, false}, {"Spin", 0.5f, 1, true}};
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0) << "before any state has played";
    ASSERT_TRUE(a.play("Show"));
    t.frames(6, 0.05f);
    EXPECT_NEAR(a.normalizedTime(), 0.6f, 1e-5);
    t.frames(6, 0.05f);
    EXPECT_NEAR(a.normalizedTime(), 1.2f, 1e-5);
    t.frames(20, 0.05f);
    EXPECT_GE(a.normalizedTime(), 0.99f) << "it stays complete";
    ASSERT_TRUE(a.play("Spin"));
    t.frames(14, 0.05f); // 0.7 s of a 0.5 s loop
    EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-4);
    ASSERT_TRUE(a.play(Animator::stringToHash("Show"), 0, 0.5f));
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-6);
    EXPECT_FALSE(a.play("Hide"));
    EXPECT_EQ(a.currentState(), "Show") << "a missing state leaves the current one";
}

// Content and saved states name states by hash: the values must never drift. The first three are
// the published 32-bit FNV-1a test vectors.
TEST(Animators, StateHashesAreThe32BitFnv1aOfTheNameAsASignedInt) {
    const struct {
        const char* name;
        std::uint32_t hash;
    } cases[] = {
        {"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}, {"open", 0xd35ec4c9u}, {"closed", 0xebee50c5u},
    };
    for (const auto& c : cases) EXPECT_EQ(Animator::stringToHash(c.name), static_cast<int>(c.hash)) << c.name;

    testing_support::TestEngine t;
    Animator& a = t.engine.newEmptyScene("animator").createObject("cover").addComponent<Animator>();
    a.states = {{"closed", 1, 1, false}, {"open", 0.5f, 1, false}};
    EXPECT_TRUE(a.play(static_cast<int>(0xd35ec4c9u)));
    EXPECT_EQ(a.currentState(), "open");
    EXPECT_EQ(a.currentStateShortNameHash(), static_cast<int>(0xd35ec4c9u));
}

// A frame that never ends hangs the test binary; the frames run first in a child process with an
// alarm, so a regression fails here instead of at the suite's timeout.
void expectFramesEnd(const std::function<void()>& frames) {
#if GTEST_HAS_DEATH_TEST
    ASSERT_EXIT(
        {
            alarm(10);
            frames();
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
#else
    // No child processes (the web build's suite): there the suite's own timeout catches a hang.
    frames();
#endif
}

TEST_F(Clips, ALoopWrapsInOneStepAndFiresTheEventsOfEachLapItCrosses) {
    anim->clips[0].loop = true;
    ASSERT_TRUE(anim->play("kick"));
    t.frames(1, 0.25f); // 1.25 laps: crosses 0.1 once
    EXPECT_EQ(events->hits, 1);
    EXPECT_NEAR(anim->state("kick")->time(), 0.05f, 1e-6);
    anim->state("kick")->setSpeed(2);
    t.frames(1, 0.3f); // from 0.05, 3 laps: crosses 0.1 three times
    EXPECT_EQ(events->hits, 4);
    EXPECT_NEAR(anim->state("kick")->time(), 0.05f, 1e-5);
    EXPECT_NEAR(partX(), 0.5f, 1e-4);
}

TEST_F(Clips, ALoopOfATinyLengthOrAHugeSpeedEndsTheFrameWithItsTimeWithinTheLap) {
    struct Case {
        float length, speed;
    };
    for (Case c : {Case{1e-30f, 1}, Case{0.2f, 1e12f}, Case{0.2f, 3e38f}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << ", speed " << c.speed);
        anim->clips[0].loop = true;
        anim->clips[0].length = c.length;
        anim->clips[0].events = {{0.0f, "Hit"}, {0.1f, "Hit"}};
        anim->state("kick")->setSpeed(c.speed);
        anim->play("kick");
        ASSERT_NO_FATAL_FAILURE(expectFramesEnd([&] { t.frames(3, 0.25f); }));
        events->hits = 0;
        t.frames(3, 0.25f);
        float time = anim->state("kick")->time();
        EXPECT_TRUE(time >= 0 && time < c.length) << time;
        EXPECT_TRUE(anim->isPlaying());
        // Each whole lap fires its events, up to a bound a frame.
        EXPECT_GT(events->hits, 0);
        EXPECT_LE(events->hits, 3 * 2 * (Animation::kMaxEventLapsPerFrame + 2));
        anim->stop();
    }
}

TEST(Animators, ALoopingStateOfATinyLengthOrAHugeSpeedEndsTheFrameWithItsTimeWithinTheState) {
    testing_support::TestEngine t;
    Animator& a = t.engine.newEmptyScene("animator").createObject("cover").addComponent<Animator>();
    struct Case {
        float length, stateSpeed, speed;
    };
    for (Case c : {Case{1e-30f, 1, 1}, Case{0.5f, 1e12f, 1}, Case{0.5f, 1e30f, 1e30f}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << ", speed " << c.stateSpeed << " x " << c.speed);
        a.states = {{"spin", c.length, c.stateSpeed, true}};
        a.speed = c.speed;
        ASSERT_TRUE(a.play("spin"));
        ASSERT_NO_FATAL_FAILURE(expectFramesEnd([&] { t.frames(3, 0.25f); }));
        t.frames(3, 0.25f);
        EXPECT_TRUE(a.normalizedTime() >= 0 && a.normalizedTime() < 1) << a.normalizedTime();
    }
}

TEST(Particles, ALoopingBurstOfATinyDurationOrAHugeSpeedEndsTheFrameStillPlaying) {
    testing_support::TestEngine t;
    ParticleSystem& p = t.engine.newEmptyScene("smoke").createObject("muzzle").addComponent<ParticleSystem>();
    p.loop = true;
    struct Case {
        float duration, speed;
    };
    for (Case c : {Case{1e-30f, 1}, Case{0.5f, 1e12f}, Case{0.5f, 3e38f}}) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", speed " << c.speed);
        p.duration = c.duration;
        p.simulationSpeed = c.speed;
        p.play();
        ASSERT_NO_FATAL_FAILURE(expectFramesEnd([&] { t.frames(3, 0.25f); }));
        t.frames(3, 0.25f);
        EXPECT_TRUE(p.isPlaying());
        EXPECT_TRUE(p.elapsed() >= 0 && p.elapsed() < c.duration) << p.elapsed();
    }
}

} // namespace
