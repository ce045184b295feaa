#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "platform/handles.hpp"

namespace vandor {

struct OperationInfo;

// Operations scheduled by name in game time. A call runs on the first frame after the one that
// scheduled it whose game time has reached its due time, never while the time scale is 0, and is
// dropped quietly only when its component is gone.
class DelayedCalls {
  public:
    void schedule(ComponentId component, const OperationInfo& op, double due_time,
                  std::uint64_t frame);
    // Runs every due call scheduled before `frame`; `run` is given the component and operation.
    void run_due(double game_time, std::uint64_t frame,
                 const std::function<void(ComponentId, const OperationInfo&)>& run);
    std::size_t pending() const { return queue_.size(); }
    void clear() { queue_ = {}; }

  private:
    struct Call {
        double due;
        std::uint64_t seq;
        std::uint64_t frame;
        ComponentId component;
        const OperationInfo* op;
    };
    struct Later {
        bool operator()(const Call& a, const Call& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    std::priority_queue<Call, std::vector<Call>, Later> queue_;
    std::uint64_t next_seq_ = 0;
};

}  // namespace vandor
