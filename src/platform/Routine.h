#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//     Engine::Routine Spawner::SpawnLoop() {
//         while (stock == 0) co_await Engine::NextFrame();
//         co_await Engine::WaitSeconds(delay);
//         ...
//     }
//     StartCoroutine(SpawnLoop());
//
// The first step runs inside StartCoroutine. Waits are measured in game time. A wait of seconds
// counts from the moment the previous wait of the same routine was due (not from the frame in which
// it resumed), so a routine that waits one second a hundred times is due at exactly 100 s.
// Routines end when their component's object is deactivated or removed, or by StopCoroutine /
// StopAllCoroutines. Write routines as member functions: a lambda's captures die before its
// coroutine does.

#include "platform/EngineAllocated.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

namespace detail {
struct RoutineState;  // defined by the engine
enum class WaitKind { Seconds, NextFrame, EndOfFrame, Condition };
void Suspend(RoutineState* state, WaitKind kind, double seconds);
void SuspendUntil(RoutineState* state, std::function<bool()>&& condition);
/// A routine's state lives while the scheduler runs it or a RoutineHandle names it.
void Hold(RoutineState* state);
void Release(RoutineState* state);
}  // namespace detail

/// Resume after this many seconds of game time (0 or less: the next frame).
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
};
/// Resume in the next frame, after its every-frame callbacks.
struct NextFrame {};
/// Resume at the end of this frame, after drawing.
struct EndOfFrame {};
/// Resume in the first frame (from the next one on) in which the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

class Routine {
public:
    struct Suspension {
        detail::RoutineState* state;
        detail::WaitKind kind;
        double seconds = 0;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) { detail::Suspend(state, kind, seconds); }
        void await_resume() const noexcept {}
    };
    struct ConditionSuspension {
        detail::RoutineState* state;
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) { detail::SuspendUntil(state, std::move(condition)); }
        void await_resume() const noexcept {}
    };

    // The coroutine's frame is made in the engine's memory.
    struct promise_type : detail::EngineAllocated {
        detail::RoutineState* state = nullptr;  // set by StartCoroutine before the first step
        std::exception_ptr error;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Suspension await_transform(WaitSeconds w) { return {state, detail::WaitKind::Seconds, w.seconds}; }
        Suspension await_transform(NextFrame) { return {state, detail::WaitKind::NextFrame, 0}; }
        Suspension await_transform(EndOfFrame) { return {state, detail::WaitKind::EndOfFrame, 0}; }
        ConditionSuspension await_transform(WaitUntil w) { return {state, std::move(w.condition)}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Names a started routine; stops running once the routine has ended. May outlive the scene.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(detail::RoutineState* state) : state_(state) {
        if (state_) detail::Hold(state_);
    }
    RoutineHandle(const RoutineHandle& other) : RoutineHandle(other.state_) {}
    RoutineHandle(RoutineHandle&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    RoutineHandle& operator=(RoutineHandle other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~RoutineHandle() {
        if (state_) detail::Release(state_);
    }

    bool IsRunning() const;
    detail::RoutineState* State() const { return state_; }

private:
    detail::RoutineState* state_ = nullptr;
};

}  // namespace Engine
