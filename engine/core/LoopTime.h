// Time on a loop (a looping clip, state or burst), wrapped in one step however many laps a frame
// covers: a tiny length or a huge speed costs no more than a normal one.
#pragma once
#include <cmath>

namespace engine {

struct LoopTime {
    double laps = 0; // whole laps completed
    float time = 0; // time within the current lap, in [0, length)
};

// `length` is above 0. A time below the length is left as it is (also a negative one, which a
// negative speed gives); a time that is not finite, which only a speed past the range of a float
// gives, starts the loop again.
inline LoopTime wrapLoop(float time, float length) {
    if (!std::isfinite(time)) return {0, 0};
    if (time < length) return {0, time};
    float within = std::fmod(time, length); // exact, unlike repeated subtraction
    return {std::floor(static_cast<double>(time) / length), within < length ? within : 0.0f};
}

} // namespace engine
