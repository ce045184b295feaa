#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/handles.hpp"
#include "platform/routine.hpp"

namespace vandor {

class Clock;

// Suspended routines and the frame points where they resume. Routines are stopped by marking
// them; their frames are destroyed by sweep(), never while one of them runs.
class RoutineScheduler {
  public:
    enum class Pass { Regular, EndOfFrame };

    void add(ComponentId owner, Routine::Handle handle);
    // Resumes every routine of this pass whose wait is over, through `resume` (which runs it
    // under the exception guard). Routines added during the pass wait for a later one.
    void run(Pass pass, const Clock& clock,
             const std::function<void(ComponentId, Routine::Handle)>& resume);
    void stop_owned_by(ComponentId owner);
    void sweep();
    std::size_t size() const { return entries_.size(); }

    // Stamp of the pass now running, recorded by a routine when it suspends.
    std::uint64_t tick() const { return tick_; }

  private:
    struct Entry {
        Routine::Handle handle;
        ComponentId owner;
        bool stopped = false;
    };
    static bool ready(const Routine::promise_type& p, Pass pass, const Clock& clock,
                      std::uint64_t tick);

    std::vector<Entry> entries_;
    std::uint64_t tick_ = 0;
};

}  // namespace vandor
