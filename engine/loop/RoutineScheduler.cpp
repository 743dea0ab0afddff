// The routine scheduler. The awaitables only name a routine's wait; the scheduler stamps it
// with the clock of the engine it belongs to once the routine has suspended.
#include "engine/loop/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void RoutineScheduler::stamp(Routine::Handle h, const Time& now) {
    auto& p = h.promise();
    if (p.stamped) return;
    p.stamped = true;
    p.suspendedFrame = now.frameCount;
    if (p.wait == Routine::Wait::Seconds) p.resumeAt = now.time + static_cast<double>(p.waitFor);
}

void RoutineScheduler::start(Behaviour& owner, Routine routine, const Time& now) {
    routine.rethrowIfFailed();
    if (routine.done()) return;
    // A routine of a behaviour that is not running ends here, after its first step.
    if (!owner.alive() || !owner.isActiveAndEnabled() || !owner.gameObject().scene().live()) return;
    Routine::Handle h = routine.release();
    stamp(h, now);
    routines_.push_back({h, owner.id()});
}

void RoutineScheduler::stop(Behaviour& owner) {
    for (auto& r : routines_) {
        if (!r.handle || !(r.ownerId == owner.id())) continue;
        if (r.handle == runningRoutine_) {
            cancelRunning_ = true; // destroyed once it has suspended
        } else {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

std::size_t RoutineScheduler::running() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return bool(r.handle); }));
}

void RoutineScheduler::resume(RoutineEntry& entry, const Time& now) {
    Routine::Handle h = entry.handle;
    runningRoutine_ = h;
    cancelRunning_ = false;
    h.resume();
    runningRoutine_ = {};
    if (h.done() || cancelRunning_) {
        std::exception_ptr error = h.promise().error;
        h.destroy();
        // `entry` may have moved if the routine started others; find it again by handle.
        for (auto& r : routines_)
            if (r.handle == h) r.handle = {};
        cancelRunning_ = false;
        if (error) std::rethrow_exception(error);
        return;
    }
    stamp(h, now);
}

void RoutineScheduler::resumeDue(const Time& time) {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry entry = routines_[i];
        if (!entry.handle) continue;
        auto& p = entry.handle.promise();
        if (p.suspendedFrame >= time.frameCount) continue;
        if (p.wait == Routine::Wait::Seconds && time.time + kTimeEpsilon < p.resumeAt) continue;
        resume(entry, time);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.handle; }), routines_.end());
}

void RoutineScheduler::destroyAll() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

} // namespace engine
