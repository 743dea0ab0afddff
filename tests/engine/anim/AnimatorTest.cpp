// An animator state that names a clip shows itself through the animation player on its object.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

AnimationClip slide(std::string name, float fromX, float toX) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = 0.1f;
    c.tracks = {{"", TrackProperty::Position, {{0, {fromX, 0, 0}}, {0.1f, {toX, 0, 0}}}}};
    return c;
}

TEST(Animators, EnteringAStateThatNamesAClipPlaysItAndAStateWithoutOneLeavesThePlayerAlone) {
    testing_support::TestEngine t;
    Scene& s = t.engine.newEmptyScene("animator");
    GameObject& cover = s.createObject("cover");
    Animation& player = cover.addComponent<Animation>();
    player.clips = {slide("swing open", 0, 1), slide("swing shut", 1, 0)};
    Animator& a = cover.addComponent<Animator>();
    a.states = {{"at rest", 1, 1, false}, {"open", 0.1f, 1, false, "swing open"}, {"closed", 0.1f, 1, false, "swing shut"}};
    a.parameters = {{"isClosed", true}};
    a.transitions = {{"", "open", "isClosed", false}, {"open", "closed", "isClosed", true}};
    a.defaultState = "at rest";

    t.frames(3, 0.05f);
    EXPECT_FALSE(player.isPlaying()) << "the state at rest names no clip";
    EXPECT_EQ(cover.transform().localPosition().x, 0);

    a.setBool("isClosed", false);
    EXPECT_TRUE(player.isPlaying("swing open"));
    t.frames(4, 0.05f);
    EXPECT_FLOAT_EQ(cover.transform().localPosition().x, 1);

    a.setBool("isClosed", true);
    EXPECT_TRUE(player.isPlaying("swing shut"));
    t.frames(4, 0.05f);
    EXPECT_FLOAT_EQ(cover.transform().localPosition().x, 0);

    // A clip the player does not have plays nothing, as a play by name of it would.
    a.states[1].clip = "gone";
    a.setBool("isClosed", false);
    EXPECT_FALSE(player.isPlaying());
}

} // namespace
} // namespace engine
