// The keys a player moved: what the game reads for each key pressed, a release that follows its
// press whatever changed meanwhile, and a key taken for the options that reaches no one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyMap.h"

using engine::Input;
using engine::KeyMap;

namespace {

// The game keys held after pressing `pressed` alone under `map`.
std::vector<std::string> seenFor(const KeyMap& map, const std::string& pressed) {
    Input in;
    in.setKeyMap(map);
    in.queueKey(pressed, true);
    in.beginFrame();
    std::vector<std::string> seen;
    for (const char* k : {"space", "r", "f", "q", "x"})
        if (in.getKeyDown(k)) seen.push_back(k);
    return seen;
}

TEST(KeyMap, AMovedKeyStandsForItsGameKeyAndTheOldKeyForNothingUnlessGivenAgain) {
    KeyMap reloadOnQ;
    reloadOnQ.bind("r", "q");
    KeyMap swapped; // reload and rate of fire trade keys
    swapped.bind("r", "f");
    swapped.bind("f", "r");
    KeyMap back; // moved, then back on its own key
    back.bind("r", "q");
    back.bind("r", "r");
    KeyMap none; // an action with no key
    none.bind("space", "");
    struct Case {
        const char* what;
        const KeyMap& map;
        const char* pressed;
        std::vector<std::string> seen;
    } cases[] = {
        {"no map", KeyMap{}, "r", {"r"}},     {"the new key", reloadOnQ, "q", {"r"}},
        {"the old key", reloadOnQ, "r", {}},  {"a key no one moved", reloadOnQ, "f", {"f"}},
        {"swapped, r", swapped, "r", {"f"}},  {"swapped, f", swapped, "f", {"r"}},
        {"moved back", back, "r", {"r"}},     {"moved back, q", back, "q", {"q"}},
        {"no key at all", none, "space", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(seenFor(c.map, c.pressed), c.seen) << c.what;
    EXPECT_TRUE(back.empty());
}

TEST(KeyMap, AReleaseGoesToTheGameKeyItsPressWentToEvenWhenTheMapChangedWhileHeld) {
    Input in;
    KeyMap reloadOnQ;
    reloadOnQ.bind("r", "q");
    in.setKeyMap(reloadOnQ);
    in.queueKey("q", true);
    in.beginFrame();
    ASSERT_TRUE(in.getKey("r"));
    in.setKeyMap({});
    in.queueKey("q", false);
    in.beginFrame();
    EXPECT_TRUE(in.getKeyUp("r"));
    EXPECT_FALSE(in.getKey("r"));
    EXPECT_FALSE(in.getKeyUp("q"));
}

TEST(KeyMap, ACapturedKeyAndItsReleaseReachNoOneAndAreTakenOnce) {
    Input in;
    in.captureNextKey();
    EXPECT_TRUE(in.capturingKey());
    in.queueKey("escape", true);
    in.beginFrame();
    EXPECT_FALSE(in.getKeyDown("escape"));
    EXPECT_FALSE(in.capturingKey());
    EXPECT_EQ(in.takeCapturedKey(), std::optional<std::string>("escape"));
    EXPECT_EQ(in.takeCapturedKey(), std::nullopt);
    in.queueKey("escape", false);
    in.beginFrame();
    EXPECT_FALSE(in.getKeyUp("escape"));
    // The next press is the game's again; a capture given up takes nothing.
    in.captureNextKey();
    in.cancelKeyCapture();
    in.queueKey("escape", true);
    in.beginFrame();
    EXPECT_TRUE(in.getKeyDown("escape"));
    EXPECT_EQ(in.takeCapturedKey(), std::nullopt);
}

} // namespace
