// The bridges to a device runtime that is not there: references handed out, calls kept, and
// the desktop's rumble hook for vibrations.
#include "engine/services/DesktopBridge.h"
#include "engine/services/RecordingBridge.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = BridgeCall::Kind;

// References are numbered in turn: the three lookups get 1, 2 and 3, and each result is the target
// of the next step, so the records chain together. A plain call yields no object and is kept with
// a result of 0, just as findClass has 0 for its target.
TEST(RecordingBridge, HandsOutFreshReferencesAndKeepsEveryCallInOrder) {
    RecordingBridge bridge;
    const std::int64_t player = bridge.findClass("com.unity3d.player.UnityPlayer");
    const std::int64_t activity = bridge.getStaticObject(player, "currentActivity");
    const std::int64_t vibrator = bridge.callObject(activity, "getSystemService", {std::string("vibrator")});
    // The integer types are written out because they are part of what is recorded. The rumble
    // cases further down treat a 64-bit 50 and a 32-bit 50 differently.
    bridge.call(vibrator, "vibrate", {std::int64_t{50}});
    bridge.call(vibrator, "vibrate", {std::vector<std::int64_t>{0, 50, 100}, std::int32_t{-1}});
    bridge.call(vibrator, "cancel", {});

    EXPECT_EQ(player, 1);
    EXPECT_EQ(activity, 2);
    EXPECT_EQ(vibrator, 3);
    const std::vector<BridgeCall> expected = {
        {Kind::FindClass, 0, "com.unity3d.player.UnityPlayer", {}, 1},
        {Kind::GetStaticObject, 1, "currentActivity", {}, 2},
        {Kind::CallObject, 2, "getSystemService", {std::string("vibrator")}, 3},
        {Kind::Call, 3, "vibrate", {std::int64_t{50}}, 0},
        {Kind::Call, 3, "vibrate", {std::vector<std::int64_t>{0, 50, 100}, std::int32_t{-1}}, 0},
        {Kind::Call, 3, "cancel", {}, 0},
    };
    EXPECT_EQ(bridge.calls(), expected);
    EXPECT_EQ(bridge.totalCalls(), expected.size());
}

TEST(DesktopBridge, KeepsOnlyTheLatestCallsButCountsThemAll) {
    DesktopBridge bridge;
    // Going 44 calls over the limit must push out the oldest 44, those with arguments 0 to 43. The
    // first call kept then carries 44 and the last one made - 1, while totalCalls still counts the
    // dropped ones.
    const std::size_t made = DesktopBridge::kKeptCalls + 44;
    for (std::size_t i = 0; i < made; ++i) bridge.call(7, "vibrate", {static_cast<std::int64_t>(i)});
    // This has to stop the test on failure, since front() and back() on an empty list would be
    // undefined.
    ASSERT_EQ(bridge.calls().size(), DesktopBridge::kKeptCalls);
    EXPECT_EQ(bridge.totalCalls(), made);
    EXPECT_EQ(bridge.calls().front().args, std::vector<BridgeValue>{std::int64_t{44}});
    EXPECT_EQ(bridge.calls().back().args, std::vector<BridgeValue>{static_cast<std::int64_t>(made - 1)});
}

// A rumble needs the exact method name and a single 64-bit argument. Whether or not it rumbles,
// the call must be recorded unchanged.
TEST(DesktopBridge, RumblesOnlyForAVibrationOfOneDuration) {
    struct Case {
        const char* name;
        std::string method;
        std::vector<BridgeValue> args;
        std::vector<std::int64_t> rumbles;
    };
    const Case cases[] = {
        {"milliseconds", "vibrate", {std::int64_t{50}}, {50}},
        {"32-bit milliseconds", "vibrate", {std::int32_t{50}}, {}},
        {"no argument", "vibrate", {}, {}},
        {"pattern and repeat", "vibrate", {std::vector<std::int64_t>{0, 50}, std::int32_t{-1}}, {}},
        {"cancel", "cancel", {}, {}},
        {"other method", "vibrateLater", {std::int64_t{50}}, {}},
    };
    for (const Case& c : cases) {
        DesktopBridge bridge;
        std::vector<std::int64_t> rumbles;
        bridge.rumble = [&](std::int64_t ms) { rumbles.push_back(ms); };
        bridge.call(3, c.method, c.args);
        EXPECT_EQ(rumbles, c.rumbles) << c.name;
        ASSERT_EQ(bridge.calls().size(), 1u) << c.name;
        EXPECT_EQ(bridge.calls()[0], (BridgeCall{Kind::Call, 3, c.method, c.args, 0})) << c.name;
    }
    // With no hook set, the same call that rumbles above must still go through and be kept.
    DesktopBridge noGamepad;
    noGamepad.call(3, "vibrate", {std::int64_t{50}});
    EXPECT_EQ(noGamepad.calls().size(), 1u);
}

} // namespace
} // namespace engine
