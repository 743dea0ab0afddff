// The keys of the keyboard's controls as the player has set them: each action answers to its own
// key (the one the game reads) unless the store names another under "key " and the game key
// ("key space"), one key per action, and none given twice.
#pragma once
#include <string>
#include <string_view>

#include "engine/input/KeyMap.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class KeyBindings {
public:
    KeyBindings() = delete;

    struct Action {
        std::string_view key; // the game key: what the game's parts read, and its default key
        std::string_view what; // for --help and the words of a refusal
    };
    static constexpr Action kActions[] = {
        {"space", "fire (held)"},
        {"r", "reload"},
        {"f", "rate of fire"},
        {"z", "zoom"},
        {"o", "options (open and shut)"},
        {"backspace", "back to the menu"},
        {"escape", "the device's back key (quits from the menu)"},
        {"j", "shake the device (a jolt of 2.5 g)"},
        {"k", "a screenshot (PNG, in the data folder's screenshots)"},
        {"v", "a screenshot every frame while held"},
        {"c", "x-ray, the cutaway view (on and off)"},
        {"t", "field strip (open and shut)"},
    };
    static constexpr std::string_view keyPrefx = "key ";
    // The window keeps it for full screen.
    static constexpr std::string_view kWindowKey = "f11";

    // The store's key for a game key's binding: "key space".
    static std::string prefKey(std::string_view gameKey);
    // The key the action answers to now: the stored one, unless it is empty, not an action's
    // game key, or one an action before it in the table answers to; then its own, unless an
    // earlier action took that too ("" then: it has no key).
    static std::string keyFor(const engine::PreferenceStore& store, std::string_view gameKey);
    static engine::KeyMap keyMap(const engine::PreferenceStore& store);
    // Gives `pressed` to the action and stores it. Returns "" when done, otherwise the words
    // of the refusal (the key belongs to another action, or to the window); nothing is stored.
    static std::string choose(engine::PreferenceStore& store, std::string_view gameKey, std::string_view pressed);
    // Every action back on its own key.
    static void reset(engine::PreferenceStore& store);
    // A key as the player reads it: "Space", "Q", "Left Shift"; "none" for no key.
    static std::string displayName(std::string_view key);
    // The action whose game key this is, or null.
    static const Action* action(std::string_view gameKey);
};

} // namespace game
