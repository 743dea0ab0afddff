// The first connected game controller: its rumble is the desktop's stand-in for a phone's
// vibrator, and its accelerometer, where it has one, for the phone's.
#pragma once
#include <cstdint>

#include "engine/core/Vector3.h"

namespace engine::sdl {

// Rumbles for `ms` milliseconds; false when no controller that can rumble is connected.
bool rumbleGamepad(std::int64_t ms);

// The controller's acceleration in multiples of g (gravity included, as a phone's reads);
// false when no controller with an accelerometer is connected.
bool gamepadAcceleration(Vector3& g);

} // namespace engine::sdl
