#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace vandor {

class AsyncSceneLoad;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, SceneLoad };
    Kind kind = Kind::NextFrame;
    double until = 0.0;  // game or real time, for the two timed kinds
    std::shared_ptr<const AsyncSceneLoad> load;
};

// A timed routine: a coroutine started by a component (Component::start_routine) that waits
// with `co_await next_frame()`, `co_await wait_seconds(s)`, `co_await wait_real_seconds(s)`,
// `co_await end_of_frame()` or `co_await load` (a background scene load).
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::uint64_t suspended_frame = 0;
        std::uint64_t suspended_tick = 0;  // scheduler pass during which it suspended
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Awaitables. Each records what the routine waits for; the engine's routine scheduler reads it.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter next_frame();
WaitAwaiter wait_seconds(double game_seconds);  // does not advance while the time scale is 0
WaitAwaiter wait_real_seconds(double seconds);
WaitAwaiter end_of_frame();
WaitAwaiter wait_for(std::shared_ptr<const AsyncSceneLoad> load);  // until the load is done

}  // namespace vandor
