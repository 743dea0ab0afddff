// The keys the player chose, as the store keeps them: one key an action, a key given twice or the
// window's own refused with words naming whose it is, junk in the store read as the defaults.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/core/KeyBindings.h"

namespace game {
namespace {

TEST(KeyBindings, AKeyGivenTwiceOrTheWindowsOwnIsRefusedWithWhoseItIsAndNothingStored) {
    engine::MemoryPreferenceStore store;
    EXPECT_EQ(KeyBindings::choose(store, "r", "q"), "");
    EXPECT_EQ(KeyBindings::keyFor(store, "r"), "q");
    struct Case {
        const char* gameKey;
        const char* pressed;
        const char* refusal;
    } cases[] = {
        {"space", "q", "Q is already reload"},
        {"z", "f", "F is already rate of fire"},
        {"o", "left shift", ""}, // free: taken
        {"j", "left shift", "Left Shift is already options (open and shut)"},
        {"k", "f11", "F11 is the window's full screen key"},
        {"f", "r", ""}, // reload's own key, free since reload moved
        {"r", "q", ""}, // its own key again: nothing changes
    };
    for (const Case& c : cases) EXPECT_EQ(KeyBindings::choose(store, c.gameKey, c.pressed), c.refusal) << c.pressed;
    EXPECT_EQ(KeyBindings::keyFor(store, "space"), "space");
    EXPECT_EQ(KeyBindings::keyFor(store, "o"), "left shift");
    EXPECT_EQ(KeyBindings::keyFor(store, "j"), "j");
    EXPECT_EQ(KeyBindings::keyFor(store, "f"), "r");
    EXPECT_FALSE(store.hasKey("key space"));

    const engine::KeyMap map = KeyBindings::keyMap(store);
    EXPECT_EQ(map.translate("q"), "r");
    EXPECT_EQ(map.translate("r"), "f");
    EXPECT_EQ(map.translate("f"), "");
    EXPECT_EQ(map.translate("left shift"), "o");
    EXPECT_EQ(map.translate("space"), "space");

    KeyBindings::reset(store);
    for (const KeyBindings::Action& a : KeyBindings::kActions) EXPECT_EQ(KeyBindings::keyFor(store, a.key), a.key);
    EXPECT_TRUE(KeyBindings::keyMap(store).empty());
}

TEST(KeyBindings, KeysStoredByHandThatClashOrAreEmptyReadAsTheActionsOwn) {
    engine::MemoryPreferenceStore store;
    store.setString("key space", "r"); // fire on reload's key: the first in the table keeps it
    store.setString("key z", "");
    store.setString("key k", "f11");
    store.setString("key v", "r"); // taken by fire already
    EXPECT_EQ(KeyBindings::keyFor(store, "space"), "r");
    EXPECT_EQ(KeyBindings::keyFor(store, "r"), ""); // its own key is fire's now: it has none
    EXPECT_EQ(KeyBindings::keyFor(store, "z"), "z");
    EXPECT_EQ(KeyBindings::keyFor(store, "k"), "k");
    EXPECT_EQ(KeyBindings::keyFor(store, "v"), "v");
    EXPECT_EQ(KeyBindings::displayName(KeyBindings::keyFor(store, "r")), "none");
    const engine::KeyMap map = KeyBindings::keyMap(store);
    EXPECT_EQ(map.translate("r"), "space");
    EXPECT_EQ(map.translate("space"), "");
    EXPECT_EQ(map.translate("v"), "v");
}

} // namespace
} // namespace game
