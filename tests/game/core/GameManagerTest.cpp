// The game manager over the real frame loop: the first-start grant, the timed reward and its
// delayed announcement, the duplicate made when the menu loads again, and the catalogue lookups.
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameRegistry.h"
#include "game/core/PrefManager.h"
#include "tests/support/TestEngine.h"

namespace game {
namespace {

// Loads a two-scene build through the engine, steps it frame by frame and moves the app clock by
// hand, then looks at what the manager stored and announced. Tests that need an earlier state
// write "bullets" and "zpn" before loading the menu, because the manager acts on them as it
// starts. The event and the live instance are static, so they outlast a scene, and the fixture has
// to take its own handler off again.
constexpr std::int64_t kStart = 639335808000000000; // 2026-12-23T00:00:00
constexpr std::int64_t kHour = DateTime::ticksPerHour;

GameSettings settings(int interval = 24) { return GameSettings("", "", "", "3416725", "", 150, 500, 50, 100, interval); }

struct GameManagerTest : ::testing::Test {
    testing_support::TestEngine t;
    // A reference into t, as is app below, so t has to stay declared first: members are
    // initialised in the order they are declared.
    engine::PreferenceStore& store = t.services.prefs;
    engine::FakeAppServices& app = t.services.app;
    struct Raised {
        int bullets;
        std::string zpnThen;
    };
    std::vector<Raised> raised;
    engine::GameObject* listener = nullptr;

    GameManagerTest() {
        app.setLocalTicks(kStart);
        // The menu is scene 0 and the gun scene 1. The menu's builder runs on each load, so a
        // second load of scene 0 makes a second manager.
        t.engine.setBuildList({{"Menu", [this](engine::Scene& s) { build(s); }}, {"Gun", [](engine::Scene&) {}}});
    }

    void build(engine::Scene& s) {
        auto& gm = s.createObject("GameManager").addComponent<GameManager>();
        gm.setAssets(settings(interval), LevelScriptable({Level(1, 30, "AK-47"), Level(2, 30, "Pistol")}));
    }

    // A subscriber that notes the bullets and what "zpn" held when it was told.
    void listen() {
        auto& s = t.engine.newEmptyScene("Listener", 5);
        listener = &s.createObject("listener");
        // Moved out of its scene so that the menu load that follows does not take the listener
        // with it.
        t.engine.dontDestroyOnLoad(*listener);
        GameManager::OnRewardForTime.subscribe(*listener, [this](int n) { raised.push_back({n, store.getString("zpn", "")}); });
    }

    // The handler captures this fixture, while the event is static and would still hold it in the
    // next test. The body runs before the members are destroyed, so the engine and the listener
    // can still be used here.
    ~GameManagerTest() override {
        if (listener && listener->alive()) GameManager::OnRewardForTime.unsubscribe(*listener);
    }

    int interval = 24;
};

TEST_F(GameManagerTest, AFirstStartGrantsTheFreeBulletsStartsTheRewardClockAndAnnouncesNothing) {
    listen();
    t.engine.loadSceneNow(0);
    // Half a second, well past the announcement's delay, so an empty list means that nothing was
    // pending.
    t.frames(30);
    EXPECT_EQ(PrefManager::GetBullets(t.engine), 500);
    EXPECT_EQ(store.getString("zpn", ""), std::to_string(kStart));
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(GameManager::instance->isInit);
}

TEST_F(GameManagerTest, ARewardIsDueAtExactlyTheIntervalAndAnnouncedAfterATenthOfASecond) {
    struct Case {
        const char* name;
        std::int64_t lastRewardAgo;
        bool due;
    };
    // The limit is inclusive: 24 hours less one tick is not due, 24 hours is. A last reward an
    // hour in the future gives a negative span, which is not due and leaves the stored time alone.
    const Case cases[] = {
        {"a tick short of 24 hours", 24 * kHour - 1, false},
        {"exactly 24 hours", 24 * kHour, true},
        {"three days", 72 * kHour, true},
        {"clock set back an hour", -kHour, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        // With a stock present the 500 free bullets are not granted, so the 7 must still be there
        // at the end.
        store.setInt("bullets", 7);
        store.setString("zpn", std::to_string(kStart - c.lastRewardAgo));
        game::resetClassState(); // a fresh run's manager, so each case is a first start of the menu
        // Subscribed afresh for each case. If a handler of an earlier case still fired, the size
        // check below would see 2 instead of 1.
        listen();
        t.engine.loadSceneNow(0);
        t.frames(5); // 0.083 s: not yet
        EXPECT_TRUE(raised.empty());
        // Seven frames in all, about 0.117 s, which is just past the tenth of a second.
        t.frames(2);
        ASSERT_EQ(raised.size(), c.due ? 1u : 0u);
        if (c.due) {
            EXPECT_EQ(raised[0].bullets, 100);
            EXPECT_EQ(raised[0].zpnThen, std::to_string(kStart)) << "the new reward time is stored before the event";
        } else {
            EXPECT_EQ(store.getString("zpn", ""), std::to_string(kStart - c.lastRewardAgo));
        }
        EXPECT_EQ(PrefManager::GetBullets(t.engine), 7) << "the bullets wait for the dialog's OK";
        // The manager outlives scene loads, so it is removed here; otherwise the next case's
        // manager would be the duplicate.
        if (auto* o = t.engine.findByName("GameManager")) t.engine.destroy(*o);
        t.frames(1);
    }
}

TEST_F(GameManagerTest, ARewardFoundDueIsNotFoundDueAgainInTheSameRun) {
    listen();
    store.setString("zpn", std::to_string(kStart - 25 * kHour));
    t.engine.loadSceneNow(0);
    t.frames(10);
    ASSERT_EQ(raised.size(), 1u);
    GameManager::instance->CheckTimeAndReward();
    // Finding the reward moved the stored time to kStart, so the span is now 23 hours and not due.
    // Measured from the old time it would be 48 hours, and a second reward would follow.
    app.advanceTicks(23 * kHour);
    GameManager::instance->CheckTimeAndReward();
    t.frames(10);
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(GameManagerTest, ADueRewardWithoutSubscribersIsStoredAndNotOfferedAgain) {
    store.setString("zpn", std::to_string(kStart - 25 * kHour));
    t.engine.loadSceneNow(0);
    t.frames(10);
    EXPECT_EQ(store.getString("zpn", ""), std::to_string(kStart));
    // Subscribing late brings nothing back: the stored time is already kStart, so the check below
    // sees a span of zero.
    listen();
    GameManager::instance->CheckTimeAndReward();
    t.frames(10);
    EXPECT_TRUE(raised.empty());
}

TEST_F(GameManagerTest, TheMenuLoadedAgainKeepsTheFirstManagerAndItsDuplicateTakesNoReward) {
    listen();
    t.engine.loadSceneNow(0);
    t.frames(2);
    GameManager* first = GameManager::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->gameObject().scene(), &t.engine.persistentScene());
    // A day later, still in the same run: the duplicate must not consume the due reward.
    app.advanceTicks(25 * kHour);
    // Leaving for scene 1 and coming back builds the menu anew, and with it the second manager.
    t.engine.loadSceneNow(1);
    t.engine.loadSceneNow(0);
    t.frames(10);
    EXPECT_EQ(GameManager::instance.get(), first);
    int managers = 0;
    // Both scenes are searched because the surviving manager lives in the persistent one. An
    // object already destroyed may still be listed, so it is not counted.
    for (auto* s : {&t.engine.activeScene(), &t.engine.persistentScene()})
        for (auto& o : s->objects())
            if (!o->destroyed() && o->getComponent<GameManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(store.getString("zpn", ""), std::to_string(kStart));
}

TEST_F(GameManagerTest, TheCatalogueIsReadThroughTheLiveInstance) {
    // No manager has started yet, so there is no instance to read from, and the call throws
    // instead of handing out empty settings.
    EXPECT_THROW(GameManager::gameSettings(), std::logic_error);
    t.engine.loadSceneNow(0);
    EXPECT_EQ(GameManager::gameSettings().rewardVideoAmount(), 150);
    ASSERT_NE(GameManager::GetLevel(2), nullptr);
    EXPECT_EQ(GameManager::GetLevel(2)->sceneName(), "Pistol");
    // An unknown level number gives null, so callers have to check before they use the result.
    EXPECT_EQ(GameManager::GetLevel(9), nullptr);
    auto all = GameManager::GetAllLevels();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].sceneName(), "AK-47");
}

TEST(IntEvent, AHandlerWhoseOwnerIsGoneIsSkipped) {
    IntEvent event;
    // Declared outside the block, like the event, because the handler writes to it by reference
    // and both are read after the engine is gone.
    std::vector<int> got;
    {
        testing_support::TestEngine t;
        auto& o = t.engine.activeScene().createObject("owner");
        event.subscribe(o, [&](int n) { got.push_back(n); });
        EXPECT_TRUE(event.hasSubscribers());
        event.raise(1);
    }
    // The owner went with its engine and nobody unsubscribed it, so the event itself has to notice
    // that the owner is dead.
    EXPECT_FALSE(event.hasSubscribers());
    event.raise(2);
    EXPECT_EQ(got, std::vector<int>{1});
}

} // namespace
} // namespace game
