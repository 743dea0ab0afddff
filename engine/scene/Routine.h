// Frame routines: C++20 coroutines that a behaviour starts and the engine resumes each frame
// or after a wait. The first step runs inside the call that creates the routine.
//
//   Routine blink() { sprite.setEnabled(false); co_await waitSeconds(0.4f); sprite.setEnabled(true); }
//   startRoutine(blink());
//
// Coroutine parameters must be taken by value, and capturing lambdas must not be coroutines:
// references dangle after the first suspension.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    enum class Wait { None, NextFrame, Seconds };

    struct promise_type {
        Wait wait = Wait::None;
        float waitFor = 0; // the seconds a seconds wait asked for
        bool stamped = false; // whether the scheduler has turned the wait into the two below
        std::uint64_t suspendedFrame = 0;
        double resumeAt = 0; // engine time at which a seconds wait is over
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Hands the coroutine over to the engine's scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    // Rethrows what the routine threw, if anything.
    void rethrowIfFailed() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitables have a user constructor and trivially destructible members (g++ 12 runs the
// destructors of an aggregate awaitable's members twice).
// The awaitables only say what the routine waits for; the scheduler that runs the routine
// reads its own engine's clock when the routine has suspended, so a routine keeps to the time
// of the engine it belongs to even while another engine is the current one.
struct NextFrame {
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::NextFrame;
        p.stamped = false;
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Seconds;
        p.waitFor = seconds;
        p.stamped = false;
    }
    void await_resume() const noexcept {}
    float seconds;
};

inline NextFrame nextFrame() { return NextFrame{}; }
inline WaitSeconds waitSeconds(float s) { return WaitSeconds{s}; }

} // namespace engine
