// The text a bullet offer shows: "50 Bullets!".
#pragma once
#include <string>

namespace game {

inline std::string bulletsText(int bullets) { return std::to_string(bullets) + " Bullets!"; }

} // namespace game
