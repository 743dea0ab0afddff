// Vibration through the engine's bridge to the device runtime: the three references taken once,
// at the first use, then one call a vibration.
#include <gtest/gtest.h>

#include "engine/services/BridgeCall.h"
#include "engine/services/DesktopBridge.h"
#include "game/core/PlayerOptions.h"
#include "game/GameRegistry.h"
#include "game/device/VibrationManager.h"
#include "tests/game/weapon/GunSceneBuilder.h"
#include "tests/support/TestEngine.h"

namespace game {
namespace {

using engine::BridgeCall;
using engine::BridgeValue;
using Kind = BridgeCall::Kind;

// The number ending each row is the one the next row starts from: the class is 1, the activity 2,
// the vibrator 3. The order is therefore fixed, and onVibrator addresses its calls to 3.
const std::vector<BridgeCall> kSetUp = {
    {Kind::FindClass, 0, std::string(VibrationManager::kPlayerClass), {}, 1},
    {Kind::GetStaticObject, 1, "currentActivity", {}, 2},
    {Kind::CallObject, 2, "getSystemService", {std::string("vibrator")}, 3},
};

BridgeCall onVibrator(std::string method, std::vector<BridgeValue> args) {
    return {Kind::Call, 3, std::move(method), std::move(args), 0};
}

struct VibrationManagerTest : ::testing::Test {
    void SetUp() override { game::resetClassState(); }
    void TearDown() override { game::resetClassState(); }
};

TEST_F(VibrationManagerTest, TheFirstShotWithVibrationOnTakesTheReferencesAndLaterShotsReuseThem) {
    weapon_test::GunDriver gun(100);
    gun.t.services.prefs.setInt("vibrate", 1);
    gun.load({});
    EXPECT_TRUE(gun.t.services.bridge.calls().empty()) << "nothing before the first shot";
    gun.pressTrigger();
    gun.frames(16); // shots in frames 9 and 17
    // The set-up appears once although two shots follow, which is how reuse is proved.
    std::vector<BridgeCall> expected = kSetUp;
    expected.push_back(onVibrator("vibrate", {std::int64_t{50}}));
    expected.push_back(onVibrator("vibrate", {std::int64_t{50}}));
    EXPECT_EQ(gun.t.services.bridge.calls(), expected);
}

TEST_F(VibrationManagerTest, WithVibrationOffNoCallIsMade) {
    weapon_test::GunDriver gun(100);
    gun.load({});
    gun.pressTrigger();
    gun.frames(30);
    // Without shots the empty call list would prove nothing, so this is asserted first.
    ASSERT_GE(gun.shots(), 3u);
    EXPECT_TRUE(gun.t.services.bridge.calls().empty());
}

TEST_F(VibrationManagerTest, EachOperationCallsTheVibratorByNameWithBoxedArguments) {
    testing_support::TestEngine t;
    EXPECT_FALSE(VibrationManager::HasVibrator(t.engine)) << "not on Android";
    VibrationManager::Vibrate(t.engine, std::int64_t{50});
    VibrationManager::Vibrate(t.engine, {0, 100, 50, 100}, -1);
    VibrationManager::Vibrate(t.engine);
    VibrationManager::Cancel(t.engine);
    std::vector<BridgeCall> expected = kSetUp; // HasVibrator is a first use too
    expected.push_back(onVibrator("vibrate", {std::int64_t{50}}));
    expected.push_back(onVibrator("vibrate", {std::vector<std::int64_t>{0, 100, 50, 100}, std::int32_t{-1}}));
    expected.push_back(onVibrator("vibrate", {}));
    expected.push_back(onVibrator("cancel", {}));
    EXPECT_EQ(t.services.bridge.calls(), expected);
}

TEST_F(VibrationManagerTest, WithoutABridgeCallsAreDroppedAndTheReferencesWaitForOne) {
    testing_support::TestServices services;
    {
        engine::Services noBridge = services.services();
        noBridge.bridge = nullptr;
        engine::Engine bare(noBridge);
        VibrationManager::Vibrate(bare, std::int64_t{50});
        EXPECT_TRUE(services.bridge.calls().empty());
    }
    engine::Engine withBridge(services.services());
    VibrationManager::Vibrate(withBridge, std::int64_t{50});
    std::vector<BridgeCall> expected = kSetUp;
    expected.push_back(onVibrator("vibrate", {std::int64_t{50}}));
    EXPECT_EQ(services.bridge.calls(), expected);
}

// The player's vibration strength: a strong buzz lasts twice as long, "off" calls nothing at all,
// the page's vibrate and a gamepad's rumble (both behind the desktop bridge's hook) follow, and
// a change holds from the next buzz on.
TEST_F(VibrationManagerTest, EachBuzzFollowsThePlayersVibrationStrengthTheGamepadsRumbleAndThePagesVibrateToo) {
    struct Case {
        int choice; // strong, normal, off
        std::vector<std::int64_t> buzzes; // the durations the bridge is handed
    } cases[] = {{0, {100, 0, 200, 25, 200}}, {1, {50, 0, 100, 25, 100}}, {2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        game::resetClassState();
        testing_support::TestServices services;
        engine::DesktopBridge desktop;
        std::vector<std::int64_t> rumbled;
        desktop.rumble = [&](std::int64_t ms) { rumbled.push_back(ms); };
        engine::Services withDesktop = services.services();
        withDesktop.bridge = &desktop;
        engine::Engine e(withDesktop);
        PlayerOptions::setChoice(e, PlayerOptions::kVibration, c.choice);
        VibrationManager::Vibrate(e, std::int64_t{50});
        VibrationManager::Vibrate(e, {0, 100, 25, 100}, -1);
        std::vector<std::int64_t> handed;
        for (const BridgeCall& call : desktop.calls()) {
            if (call.kind != Kind::Call || call.method != "vibrate") continue;
            for (const BridgeValue& a : call.args) {
                if (const auto* ms = std::get_if<std::int64_t>(&a)) handed.push_back(*ms);
                if (const auto* pattern = std::get_if<std::vector<std::int64_t>>(&a))
                    handed.insert(handed.end(), pattern->begin(), pattern->end());
            }
        }
        EXPECT_EQ(handed, c.buzzes) << "the pauses of a pattern stay as they are";
        const std::vector<std::int64_t> rumbles(c.buzzes.begin(), c.buzzes.begin() + (c.buzzes.empty() ? 0 : 1));
        EXPECT_EQ(rumbled, rumbles) << "the gamepad rumbles as long as the buzz";
    }
    // Changed between two shots: the next shot's buzz follows.
    weapon_test::GunDriver gun(100);
    gun.t.services.prefs.setInt("vibrate", 1);
    gun.load({});
    gun.pressTrigger();
    gun.frames(9); // the shot of frame 9
    PlayerOptions::setChoice(gun.t.engine, PlayerOptions::kVibration, 0);
    gun.frames(8); // and of frame 17
    std::vector<BridgeCall> expected = kSetUp;
    expected.push_back(onVibrator("vibrate", {std::int64_t{50}}));
    expected.push_back(onVibrator("vibrate", {std::int64_t{100}}));
    EXPECT_EQ(gun.t.services.bridge.calls(), expected);
    // Stored: after a restart on the same store the buzz is still strong.
    game::resetClassState();
    engine::Engine restarted(gun.t.services.services());
    VibrationManager::Vibrate(restarted, std::int64_t{50});
    const BridgeCall& last = gun.t.services.bridge.calls().back(); // on the references taken anew
    EXPECT_EQ(last.method, "vibrate");
    EXPECT_EQ(last.args, std::vector<BridgeValue>{std::int64_t{100}});
}

} // namespace
} // namespace game
