// Timed motions of the weapon's moving parts: one property of one object moved from a start to
// an end value, one step a frame, in one or more legs. Every part controller builds its motion
// routines on timedLegs, so the stepping rule lives here and nowhere else.
//
//   return timedMotion(host().time(), 1 / time, LocalPositionWriter{&part, from, to},
//                      [this] { lockedTouch = false; });
#pragma once
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

// Progress of one leg: 0 at its start, complete once it reaches 1.
class MotionProgress {
public:
    // `clock` is the frame time of the engine that runs the motion.
    MotionProgress(const engine::Time& clock, float rate) : clock_(&clock), rate_(rate) {}
    // One step: progress grows by this frame's time times the rate. Returns the progress clamped
    // to [0, 1]; a progress that is not a number (a zero duration in a zero-length frame) counts
    // as complete.
    float advance();
    // The loop test on resume: the leg goes on while its progress is strictly below 1.
    bool running() const { return i_ < 1.0f; }
    float progress() const { return i_; }

private:
    // A progress this close to 1 is complete (a few float roundings of the steps' sum).
    static constexpr float kCompleteTolerance = 1e-5f;
    const engine::Time* clock_;
    float i_ = 0;
    float rate_;
};

// What follows a leg whose loop test failed: the rate of the next leg, or nothing when the
// routine ends there.
using NextLeg = std::optional<float>;

struct NoMotionHook {
    void operator()() const {}
    void operator()(int) const {}
};

// The one stepping loop. `write(leg, c)` writes the property at the clamped progress c and then
// the routine waits a frame; `onResume(leg)` runs on every resume before the loop test; when
// the test fails, `afterLeg(leg)` runs the leg's end steps and returns the next leg's rate (that
// leg takes its first step in the same frame) or nothing. The first step runs inside the call.
template <class Write, class AfterLeg, class OnResume = NoMotionHook>
engine::Routine timedLegs(const engine::Time& clock, float rate, Write write, AfterLeg afterLeg, OnResume onResume = {}) {
    int leg = 0;
    MotionProgress progress(clock, rate);
    for (;;) {
        write(leg, progress.advance());
        co_await engine::nextFrame();
        onResume(leg);
        if (progress.running()) continue;
        NextLeg next = afterLeg(leg);
        if (!next) co_return;
        ++leg;
        progress = MotionProgress(clock, *next);
    }
}

// A motion in one leg; `end` runs on the frame after the last write.
template <class Write, class End = NoMotionHook>
engine::Routine timedMotion(const engine::Time& clock, float rate, Write write, End end = {}) {
    return timedLegs(
        clock, rate, [write](int, float c) mutable { write(c); },
        [end](int) mutable -> NextLeg {
            end();
            return std::nullopt;
        });
}

// Writers of the moved property. A target destroyed while its motion runs is left alone.
// At a progress of 1 each writes the end value itself, so a motion ends exactly on it.
struct LocalPositionWriter {
    engine::Ref<engine::Transform> target;
    engine::Vector3 from, to;
    void operator()(float c) const;
};

struct LocalScaleWriter {
    engine::Ref<engine::Transform> target;
    engine::Vector3 from, to;
    void operator()(float c) const;
};

struct WorldRotationWriter {
    engine::Ref<engine::Transform> target;
    engine::Quaternion from, to;
    void operator()(float c) const;
};

struct LocalRotationWriter {
    engine::Ref<engine::Transform> target;
    engine::Quaternion from, to;
    void operator()(float c) const;
};

// start + (end − start) × c per component; the end itself at c = 1.
engine::Vector3 motionLerp(engine::Vector3 from, engine::Vector3 to, float c);
// Normalised linear interpolation; the end itself at c = 1.
engine::Quaternion motionNlerp(engine::Quaternion from, engine::Quaternion to, float c);

} // namespace game
