#pragma once
// Routine: a C++20 coroutine that a component runs over several frames.
//
//   Routine blink() {
//       co_await seconds(0.5f);   // game time
//       co_await nextFrame();
//       co_await until([&] { return done; });
//       co_await other();         // runs another routine to its end
//   }
//   RoutineHandle h = startRoutine(blink());
//
// Capture nothing by reference that may die before the routine does.
#include "engine/core/std_compat.h"
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace eng {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Frames, Seconds, RealSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double amount = 0;            ///< frames or seconds to wait
    double startedAt = 0;         ///< frame count or clock reading when the wait began
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr exception;
        coro::coroutine_handle<promise_type> child; ///< for Kind::Child

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    /// `co_await child()` runs the child routine to its end first. The
    /// awaiter takes the child's frame; the scheduler owns it from then on.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P> void await_suspend(coro::coroutine_handle<P> parent) noexcept {
            parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}};
            parent.promise().child = child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
    friend class Scheduler;
};

/// Awaitable that records its wait in the routine's promise.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter frames(int count);
/// Game time (scaled); a wait of 0 or less lasts until the next frame.
WaitAwaiter seconds(float seconds);
/// Real time: goes on while the time scale is 0.
WaitAwaiter realSeconds(float seconds);
WaitAwaiter until(std::function<bool()> predicate);

} // namespace eng
