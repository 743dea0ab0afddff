// The texts of bullets on offer ("50 Bullets!") and of bullets won, as a reward box titles them.
#pragma once
#include <string>

namespace game {

inline std::string bulletsText(int bullets) { return std::to_string(bullets) + " Bullets!"; }

inline std::string wonTitle(int bullets) { return "YOU JUST WON " + std::to_string(bullets) + " BULLETS"; }

} // namespace game
