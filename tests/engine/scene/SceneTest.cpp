/*
 * Loads scenes from a short build list into a test engine and checks which objects are left, which
 * callbacks ran and in what order. The components below make this visible, with a shared log and
 * an update count. loadSceneNow() swaps the scene at once, while loadScene() only records a
 * request that frame() carries out at its end. Survivors of a load are kept in the engine's
 * persistent scene, so a full count has to look there as well as in the active one. The last tests
 * use an empty scene to check reparenting and copying.
 */
#include <gtest/gtest.h>

#include "engine/loop/Singleton.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Points at the log of the running fixture. SetUp has to set it before a Logger wakes, because the
// callbacks write through it without a check.
std::vector<std::string>* gLog = nullptr;

struct Logger : ComponentType<Logger, Behaviour> {
    static constexpr std::string_view kTypeName = "Logger";
    void awake() override { gLog->push_back("awake " + gameObject().name()); }
    void onEnable() override { gLog->push_back("onEnable " + gameObject().name()); }
    void start() override { gLog->push_back("start " + gameObject().name()); }
};

struct Manager : ComponentType<Manager, Behaviour> {
    static constexpr std::string_view kTypeName = "Manager";
    // Shared by the tests of one process. A Ref reads as empty once its object is gone, so a
    // manager from an earlier test does not block the next claim.
    static inline Ref<Manager> instance;
    int updates = 0;
    // The first manager to wake takes the instance and outlives later loads; one that wakes while
    // it is held is destroyed.
    void awake() override { claimSingleton(instance, *this); }
    void update() override { ++updates; }
};

// Asks the host of its own scene for a load, as a back button does.
struct Leaver : ComponentType<Leaver, Behaviour> {
    static constexpr std::string_view kTypeName = "Leaver";
    int to = 0;
    bool leave = false;
    void update() override {
        // Asked for in the middle of an update, so the load has to wait for the end of the frame:
        // this component belongs to the scene being replaced.
        if (leave) host().loadScene(to);
    }
};

struct Scenes : ::testing::Test {
    testing_support::TestEngine t;
    std::vector<std::string> log;
    void SetUp() override {
        gLog = &log;
        // The position in this list is the build index the tests load by: 0 is the menu, 1 the gun
        // and 2 the broken scene.
        t.engine.setBuildList({
            {"menu",
             [](Scene& s) {
                 s.createObject("manager").addComponent<Manager>();
                 s.createObject("menuThing").addComponent<Logger>();
             }},
            {"gun",
             [](Scene& s) {
                 GameObject& canvas = s.createObject("Canvas");
                 GameObject& status = s.createObject("status", &canvas);
                 s.createObject("Text", &status).setTag("text");
                 s.createObject("gunThing").addComponent<Logger>();
             }},
            {"broken",
             [](Scene& s) {
                 // Made before the throw, so that a failed build has an object to clean up.
                 s.createObject("half").addComponent<Logger>();
                 throw std::runtime_error("bad content");
             }},
        });
    }
};

TEST_F(Scenes, LoadingReplacesTheObjectsButKeepsSurvivors) {
    t.engine.loadSceneNow(0);
    GameObject* manager = t.engine.findByName("manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Manager::instance.get(), manager->getComponent<Manager>());
    // A Ref and not a pointer, because the next load destroys this object and the test then asks
    // whether it is gone. The manager survives, so a plain pointer will do for it.
    Ref<GameObject> menuThing(t.engine.findByName("menuThing"));

    t.engine.loadSceneNow(1);
    EXPECT_FALSE(menuThing);
    EXPECT_EQ(t.engine.findByName("manager"), manager);
    EXPECT_EQ(t.engine.activeScene().name(), "gun");
    EXPECT_EQ(t.engine.activeScene().buildIndex(), 1);
    EXPECT_NE(t.engine.findByPath("Canvas/status/Text"), nullptr);
    // A path has to name each level; leaving out "status" finds nothing.
    EXPECT_EQ(t.engine.findByPath("Canvas/Text"), nullptr);
    EXPECT_EQ(t.engine.findWithTag("text")->name(), "Text");
}

TEST_F(Scenes, ADuplicateSingletonIsDestroyed) {
    t.engine.loadSceneNow(0);
    Manager* first = Manager::instance.get();
    t.engine.loadSceneNow(0); // the menu comes back with a second manager
    EXPECT_EQ(Manager::instance.get(), first);
    EXPECT_EQ(t.engine.findAllWithTag("").size(), 2u); // the survivor and the new menuThing
    int managers = 0;
    // A destroyed object can still be in a scene's list, so the count skips those marked as such
    // and finds just the survivor.
    for (Scene* s : {&t.engine.activeScene(), &t.engine.persistentScene()})
        for (auto& o : s->objects())
            if (!o->destroyed() && o->getComponent<Manager>()) ++managers;
    EXPECT_EQ(managers, 1);
}

TEST_F(Scenes, ASurvivorIsUpdatedOncePerFrameBeforeAndAfterLoads) {
    t.engine.loadSceneNow(0);
    t.frames(2);
    t.engine.loadSceneNow(1);
    t.frames(3);
    // Two frames before the load and three after it. An update missed at the change or run twice
    // in a frame would give another number.
    EXPECT_EQ(Manager::instance->updates, 5);
}

TEST_F(Scenes, TheLoadedNotificationComesAfterAwakeAndOnEnableAndBeforeStart) {
    t.engine.addSceneLoadedListener([&](Scene& s) { log.push_back("loaded " + s.name()); });
    t.engine.loadSceneNow(1);
    // start() belongs to a frame and not to the load, so its entry needs this call.
    t.engine.frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"awake gunThing", "onEnable gunThing", "loaded gun", "start gunThing"}));
}

TEST_F(Scenes, ARequestedLoadHappensAtTheEndOfTheFrame) {
    t.engine.loadSceneNow(0);
    t.engine.loadScene(1);
    EXPECT_EQ(t.engine.activeScene().name(), "menu");
    t.engine.frame(0.02f);
    EXPECT_EQ(t.engine.activeScene().name(), "gun");
    // A bad index is refused at the call itself, not later when the frame ends.
    EXPECT_THROW(t.engine.loadScene(7), std::out_of_range);
}

TEST_F(Scenes, ABehaviourAsksItsHostForALoadThatHappensAtTheEndOfThatFrame) {
    t.engine.loadSceneNow(1);
    Leaver& leaver = t.engine.findByName("gunThing")->addComponent<Leaver>();
    // A frame with the flag still off shows that having the component does not cause a load.
    t.engine.frame(0.02f);
    EXPECT_EQ(t.engine.activeScene().name(), "gun");
    // The next frame destroys the leaver with its scene, so the reference must not be used after
    // it.
    leaver.leave = true;
    t.engine.frame(0.02f);
    EXPECT_EQ(t.engine.activeScene().name(), "menu");
    EXPECT_EQ(t.engine.activeScene().buildIndex(), 0);
    EXPECT_EQ(t.engine.findByName("gunThing"), nullptr);
}

TEST_F(Scenes, AFailedBuildLeavesTheCurrentSceneAsItWas) {
    t.engine.loadSceneNow(1);
    // Taken once the gun scene is loaded, so that the failed load alone can change the count.
    std::size_t before = Object::liveCount();
    EXPECT_THROW(t.engine.loadSceneNow(2), std::runtime_error);
    EXPECT_EQ(t.engine.activeScene().name(), "gun");
    EXPECT_NE(t.engine.findByName("gunThing"), nullptr);
    EXPECT_EQ(Object::liveCount(), before); // nothing of the broken scene is left behind
}

TEST_F(Scenes, ReparentingKeepsTheWorldPose) {
    Scene& s = t.engine.newEmptyScene("pose");
    GameObject& a = s.createObject("a");
    a.transform().setPosition({2, 0, 0});
    a.transform().setLocalRotation(Quaternion::aboutZ(90));
    a.transform().setLocalScale({2, 2, 2});
    GameObject& b = s.createObject("b");
    b.transform().setPosition({2, 2, 0});
    // The world pose is kept, so the local position, rotation and scale are worked out anew
    // against the parent.
    b.transform().setParent(&a.transform());
    EXPECT_NEAR(b.transform().position().x, 2, 1e-5);
    EXPECT_NEAR(b.transform().position().y, 2, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().x, 1, 1e-5); // (0,2) turned back by 90 and halved
    EXPECT_NEAR(b.transform().localPosition().y, 0, 1e-5);
    // Under a parent scaled by 2 the local scale becomes 0.5, and 2 times 0.5 is the 1 it had
    // before.
    EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5);
    EXPECT_EQ(b.path(), "a/b");
}

TEST_F(Scenes, InstantiateCopiesTheTreeAtAPoseAndWakesIt) {
    Scene& s = t.engine.newEmptyScene("copy");
    GameObject& shell = s.createObject("shell");
    shell.setTag("shell");
    s.createObject("case", &shell).addComponent<Logger>();
    // Building the original has already logged its own awake and onEnable; without this they would
    // be mixed with those of the copy.
    log.clear();
    GameObject& copy = t.engine.instantiate(shell, {3, 4, 0}, Quaternion::identity());
    EXPECT_NE(&copy, &shell);
    EXPECT_EQ(copy.tag(), "shell");
    EXPECT_EQ(copy.transform().position(), (Vector3{3, 4, 0}));
    ASSERT_NE(copy.findChild("case"), nullptr);
    // Only the copied child logs, and it is woken inside instantiate(). There is no start entry,
    // as no frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"awake case", "onEnable case"}));
}

} // namespace
