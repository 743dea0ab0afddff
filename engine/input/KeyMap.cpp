/*
 * Keeps one entry for each moved game key; a press is first matched against the bindings, and only
 * then checked for having gone silent.
 */
#include "engine/input/KeyMap.h"

#include <algorithm>

namespace engine {

void KeyMap::bind(std::string_view gameKey, std::string_view pressed) {
    auto same = [&](const auto& m) { return m.first == gameKey; };
    moved_.erase(std::remove_if(moved_.begin(), moved_.end(), same), moved_.end());
    if (gameKey != pressed) moved_.emplace_back(gameKey, pressed);
}

std::string_view KeyMap::translate(std::string_view pressed) const {
    for (const auto& [gameKey, key] : moved_)
        if (key == pressed) return gameKey;
    // With "r" moved to "t", "t" gives "r" and "r" gives nothing.
    for (const auto& [gameKey, key] : moved_)
        if (gameKey == pressed) return {};
    return pressed;
}

} // namespace engine
