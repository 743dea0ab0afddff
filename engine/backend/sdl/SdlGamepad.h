// Rumble on the first connected game controller: the desktop's stand-in for a phone's vibrator.
#pragma once
#include <cstdint>

namespace engine::sdl {

// Rumbles for `ms` milliseconds; false when no controller that can rumble is connected.
bool rumbleGamepad(std::int64_t ms);

} // namespace engine::sdl
