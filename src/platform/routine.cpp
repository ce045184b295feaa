/*
 * Builds the awaitables a routine suspends on. Each factory describes one wait; at co_await,
 * await_suspend copies it into the routine's promise, where RoutineScheduler::ready later reads
 * it.
 */
#include "platform/routine.hpp"

#include "platform/engine.hpp"

namespace vandor {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    Engine& engine = Engine::current();
    Routine::promise_type& p = h.promise();
    p.wait = wait;
    // The frame and pass stamps let the scheduler hold the routine back until a later frame or
    // pass.
    p.suspended_frame = engine.clock().frame_count();
    p.suspended_tick = engine.routine_tick();
}

WaitAwaiter next_frame() {
    return {RoutineWait{RoutineWait::Kind::NextFrame, 0.0, nullptr}};
}

// The deadline is fixed at this call, not at the co_await: at game time 10, wait_seconds(2) stores
// 12.
WaitAwaiter wait_seconds(double game_seconds) {
    return {RoutineWait{RoutineWait::Kind::GameSeconds,
                        Engine::current().clock().time() + game_seconds, nullptr}};
}

WaitAwaiter wait_real_seconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::RealSeconds,
                        Engine::current().clock().real_time() + seconds, nullptr}};
}

WaitAwaiter end_of_frame() {
    return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0.0, nullptr}};
}

WaitAwaiter wait_for(std::shared_ptr<const AsyncSceneLoad> load) {
    return {RoutineWait{RoutineWait::Kind::SceneLoad, 0.0, std::move(load)}};
}

}  // namespace vandor
