// The guns the game ships, read from its build list, so that a test over every gun also covers
// one added later.
#pragma once
#include <string>
#include <vector>

#include "app/runner/ContentRoot.h"
#include "game/core/GameContent.h"

namespace testing_support {

// Every scene of the shipped build list after the menu (scene 0), in the list's order.
inline const std::vector<std::string>& shippedGuns() {
    static const std::vector<std::string> guns = [] {
        std::vector<std::string> names = game::sceneNamesOf(app::contentRoot() / "build.json");
        if (!names.empty()) names.erase(names.begin());
        return names;
    }();
    return guns;
}

} // namespace testing_support
