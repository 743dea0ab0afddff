// Keys the player has moved: which key on the keyboard now stands for a key name the game reads
// ("r", "space", ...). A name whose key has moved no longer answers to its own key, unless the
// player gave that key to it again or to another name.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class KeyMap {
public:
    // From now on `pressed` stands for `gameKey`; the last binding of a game key wins.
    void bind(std::string_view gameKey, std::string_view pressed);
    // The name the game sees for a key pressed on the keyboard: the game key it is bound to;
    // "" when it is a game key's own key and that game key has moved elsewhere; else the key.
    std::string_view translate(std::string_view pressed) const;
    bool empty() const { return moved_.empty(); }
    bool operator==(const KeyMap&) const = default;

private:
    std::vector<std::pair<std::string, std::string>> moved_; // game key, key pressed for it
};

} // namespace engine
