#include "platform/delayed_calls.hpp"

#include "platform/clock.hpp"

namespace vandor {

void DelayedCalls::schedule(ComponentId component, const OperationInfo& op, double due_time,
                            std::uint64_t frame) {
    queue_.push(Call{due_time, next_seq_++, frame, component, &op});
}

void DelayedCalls::run_due(double game_time, std::uint64_t frame,
                           const std::function<void(ComponentId, const OperationInfo&)>& run) {
    // Calls are ordered by due time then by scheduling order; a call scheduled this frame is due
    // no earlier than now and comes after every older call due now, so meeting one ends the pass.
    while (!queue_.empty()) {
        const Call top = queue_.top();
        if (top.due > game_time + kTimeEpsilon || top.frame >= frame) break;
        queue_.pop();
        run(top.component, *top.op);
    }
}

}  // namespace vandor
