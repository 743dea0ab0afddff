/*
 * Works out which keyboard key each action answers to, from the table of actions and the choices
 * kept in the preference store. resolve is the one place that settles conflicts, so lookups, the
 * key map and the check of a new choice agree. Nothing is cached here: a stored choice or a reset
 * shows at the next call, while a key map handed out earlier has to be built again.
 */
#include "game/core/KeyBindings.h"

#include <cctype>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace game {

namespace {

// Each action's key in table order, taken as keyFor describes.
std::vector<std::string> resolve(const engine::PreferenceStore& store) {
    std::vector<std::string> keys;
    auto taken = [&](const std::string& k) {
        for (const std::string& t : keys)
            if (t == k) return true;
        return false;
    };
    // Table order decides who wins a key, since taken looks only at the actions before. With "r"
    // stored for space and nothing for r, fire gets "r" and reload, its own key gone, gets the
    // empty name; with "space" stored for r as well, the two swap.
    for (const KeyBindings::Action& a : KeyBindings::kActions) {
        std::string stored = store.getString(KeyBindings::prefKey(a.key));
        std::string own(a.key);
        if (!stored.empty() && stored != KeyBindings::kWindowKey && !taken(stored)) keys.push_back(stored);
        else if (!taken(own)) keys.push_back(own);
        else keys.emplace_back();
    }
    return keys;
}

} // namespace

std::string KeyBindings::prefKey(std::string_view gameKey) { return std::string(keyPrefx) + std::string(gameKey); }

const KeyBindings::Action* KeyBindings::action(std::string_view gameKey) {
    for (const Action& a : kActions)
        if (a.key == gameKey) return &a;
    return nullptr;
}

std::string KeyBindings::keyFor(const engine::PreferenceStore& store, std::string_view gameKey) {
    std::vector<std::string> keys = resolve(store);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (kActions[i].key == gameKey) return keys[i];
    // A key outside the table stands for itself.
    return std::string(gameKey);
}

engine::KeyMap KeyBindings::keyMap(const engine::PreferenceStore& store) {
    std::vector<std::string> keys = resolve(store);
    engine::KeyMap map;
    // An action with no key answers to none: its game key is bound to the empty name.
    for (std::size_t i = 0; i < keys.size(); ++i) map.bind(kActions[i].key, keys[i]);
    return map;
}

std::string KeyBindings::choose(engine::PreferenceStore& store, std::string_view gameKey, std::string_view pressed) {
    if (!action(gameKey)) return std::string(gameKey) + " is not a key of the game's controls";
    if (pressed == kWindowKey) return displayName(pressed) + " is the window's full screen key";
    // Tested against the keys in force, so a key its action has given up is free: once fire is on
    // "q", reload may take "space", and fire is then refused it.
    std::vector<std::string> keys = resolve(store);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == pressed && kActions[i].key != gameKey)
            return displayName(pressed) + " is already " + std::string(kActions[i].what);
    store.setString(prefKey(gameKey), pressed);
    return {};
}

void KeyBindings::reset(engine::PreferenceStore& store) {
    for (const Action& a : kActions)
        if (store.hasKey(prefKey(a.key))) store.deleteKey(prefKey(a.key));
}

std::string KeyBindings::displayName(std::string_view key) {
    if (key.empty()) return "none";
    std::string name(key);
    bool start = true;
    for (char& c : name) {
        // The cast matters: toupper is undefined for a negative char.
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return name;
}

} // namespace game
