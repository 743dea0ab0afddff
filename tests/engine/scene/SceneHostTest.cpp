// Components reach the engine that runs their scene, not whichever engine was made last.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct Waiter : ComponentType<Waiter, Behaviour> {
    static constexpr std::string_view kTypeName = "Waiter";
    // Far longer than the test runs, so the routine is still waiting when it is counted.
    static Routine waitLong() { co_await waitSeconds(1000); }
    void start() override { startRoutine(waitLong()); }
};

TEST(SceneHost, AComponentReachesTheEngineThatRunsItsSceneWhileAnotherEngineIsNewer) {
    testing_support::TestEngine first;
    testing_support::TestEngine second; // the one Engine::current() names now
    GameObject& o = first.engine.activeScene().createObject("speaker");
    auto& source = o.addComponent<AudioSource>();

    // The cast gives the address of the engine's SceneHost part, which is what host() refers to.
    EXPECT_EQ(&source.host(), static_cast<SceneHost*>(&first.engine));
    source.play();
    EXPECT_EQ(first.trace.all("sound").size(), 1u);
    EXPECT_TRUE(second.trace.all("sound").empty());

    o.addComponent<Waiter>();
    // The routine begins in start(), so a frame has to run before it can be counted.
    first.frames(1);
    EXPECT_EQ(first.engine.runningRoutines(), 1u);
    EXPECT_EQ(second.engine.runningRoutines(), 0u);
}

TEST(SceneHost, PhysicsQueriesSeeOnlyTheCollidersOfTheWorldAsked) {
    testing_support::TestEngine first;
    testing_support::TestEngine second;
    GameObject& box = first.engine.activeScene().createObject("box");
    box.addComponent<BoxCollider>();
    // Starts 5 units in front of the box at the origin and points along z towards it.
    const Ray down{{0, 0, -5}, {0, 0, 1}};
    RaycastHit hit;
    EXPECT_TRUE(Physics::raycast(first.engine, down, hit));
    EXPECT_EQ(&hit.gameObject(), &box);
    // The same ray misses here because the second world has no collider. The hit still holds the
    // first answer, so only the return value counts.
    EXPECT_FALSE(Physics::raycast(second.engine, down, hit));
}

TEST(SceneHost, AComponentOfASceneThatNoEngineRunsHasNoHost) {
    testing_support::TestEngine running; // running, but not this scene's
    // Made directly and never handed to an engine. A component in it throws on host() and does not
    // fall back on the engine that happens to be running.
    Scene loose("loose", 0);
    auto& source = loose.createObject("speaker").addComponent<AudioSource>();
    EXPECT_EQ(loose.hostOrNull(), nullptr);
    EXPECT_THROW(source.host(), std::logic_error);
}

} // namespace
