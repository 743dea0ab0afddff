// The frame routines in flight: each waits for the next frame or for some seconds of engine
// time, and the frame loop resumes it once its wait is over. Its owner can stop it at any time,
// even from inside the routine itself.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() { destroyAll(); }

    // Takes over a routine that has run its first step at `now`. Rethrows what that step threw;
    // a routine that is already done, or whose owner is not running, ends here.
    void start(Behaviour& owner, Routine routine, const Time& now);
    void stop(Behaviour& owner);
    std::size_t running() const;
    // Resumes every routine whose wait is over at `time`, once; routines started meanwhile wait
    // for the next call. A routine that throws is ended and its exception leaves this call.
    void resumeDue(const Time& time);
    // Ends every routine without resuming it.
    void destroyAll();

private:
    struct RoutineEntry {
        Routine::Handle handle;
        ObjectId ownerId;
    };

    void resume(RoutineEntry& entry, const Time& now);
    // Turns the wait a routine has just suspended on into a frame and a time on this clock.
    static void stamp(Routine::Handle h, const Time& now);

    std::vector<RoutineEntry> routines_;
    Routine::Handle runningRoutine_{};
    bool cancelRunning_ = false;
};

} // namespace engine
