#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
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
    t.frames(3, 0.05f);  // reaches the end: the last pose, stopped, rewound
    EXPECT_NEAR(partX(), 2.0f, 1e-5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->state("kick")->time(), 0.0f);
    EXPECT_EQ(events->hits, 1);  // crossed once

    anim->stop();
    anim->state("kick")->setTime(0.15f);  // shows that pose at once
    EXPECT_NEAR(partX(), 1.5f, 1e-5);
    anim->state("kick")->setSpeed(0.5f);
    anim->play("kick");
    t.frames(1, 0.02f);
    EXPECT_NEAR(anim->state("kick")->time(), 0.16f, 1e-5);
    EXPECT_EQ(events->hits, 1);  // starting past the event does not fire it again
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
    EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-5);  // 0.1 s at speed 2 of a 0.5 s state
    EXPECT_TRUE(a.play(Animator::stringToHash("closed")));
    EXPECT_EQ(a.currentState(), "closed");
    EXPECT_FALSE(a.getBool("missing"));
    EXPECT_NE(Animator::stringToHash("open"), Animator::stringToHash("closed"));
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

} // namespace
