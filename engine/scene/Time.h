// Frame time as the game sees it. Frame time and waits are real time: there is no time scale.
#pragma once
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8; // a stall does not spiral
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float deltaTime = 0; // seconds since the previous frame (clamped)
    double time = 0; // seconds since the engine started, including this frame
    std::uint64_t frameCount = 0;
    double fixedAccumulator = 0;
    int fixedStepsThisFrame = 0;
};

// Frame times are summed in floating point; a wait that is due to within this much is due.
inline constexpr double kTimeEpsilon = 1e-6;

} // namespace engine
