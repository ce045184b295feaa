/*
 * Keeps the handles of running routines and resumes those whose wait is over. Each run() is one
 * numbered pass: it tests entries with ready(), resumes them through the callback and finally
 * sweeps. Stopping only marks an entry, and sweep() destroys the coroutine, so a routine can stop
 * its own owner's routines while it is running.
 */
#include "platform/routine_scheduler.hpp"

#include <algorithm>

#include "platform/clock.hpp"
#include "platform/scene_manager.hpp"

namespace vandor {

void RoutineScheduler::add(ComponentId owner, Routine::Handle handle) {
    entries_.push_back(Entry{handle, owner});
}

bool RoutineScheduler::ready(const Routine::promise_type& p, Pass pass, const Clock& clock,
                             std::uint64_t tick) {
    using Kind = RoutineWait::Kind;
    // A routine that suspends in regular pass 7 can resume in end-of-frame pass 8 of the same
    // frame; one that suspends during pass 8 has to wait for a later one.
    if (p.wait.kind == Kind::EndOfFrame) return pass == Pass::EndOfFrame && p.suspended_tick < tick;
    if (pass != Pass::Regular) return false;
    const bool later_frame = clock.frame_count() > p.suspended_frame;
    switch (p.wait.kind) {
        case Kind::NextFrame:
            return later_frame;
        case Kind::GameSeconds:
            // The epsilon lets a deadline missed by a rounding error count as reached.
            return later_frame && clock.time() + kTimeEpsilon >= p.wait.until;
        case Kind::RealSeconds:
            return later_frame && clock.real_time() + kTimeEpsilon >= p.wait.until;
        case Kind::SceneLoad:
            // Needs no later frame, unlike the waits above; a null load never becomes ready.
            return p.wait.load && p.wait.load->is_done();
        case Kind::EndOfFrame:
            break;
    }
    return false;
}

void RoutineScheduler::run(Pass pass, const Clock& clock,
                           const std::function<void(ComponentId, Routine::Handle)>& resume) {
    const std::uint64_t tick = ++tick_;
    // Fixed up front, so routines added during this pass are first considered in the next.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries may be appended while we resume, so index afresh each time.
        if (entries_[i].stopped || !ready(entries_[i].handle.promise(), pass, clock, tick))
            continue;
        // Copied because resuming may append to entries_ and move its storage, which would leave a
        // reference dangling.
        const Entry entry = entries_[i];
        resume(entry.owner, entry.handle);
        // A finished coroutine stays suspended at its end until destroyed, so it is marked for the
        // sweep.
        if (entry.handle.done()) entries_[i].stopped = true;
    }
    sweep();
}

void RoutineScheduler::stop_owned_by(ComponentId owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.stopped = true;
}

void RoutineScheduler::sweep() {
    std::erase_if(entries_, [](const Entry& e) {
        if (e.stopped) e.handle.destroy();
        return e.stopped;
    });
}

}  // namespace vandor
