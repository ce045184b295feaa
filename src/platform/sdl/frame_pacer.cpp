/*
 * Keeps a schedule of start times one period apart, which frame_started advances and next_start
 * reads or resets.
 */
#include "platform/sdl/frame_pacer.hpp"

#include <algorithm>

namespace vandor {

FramePacer::FramePacer(double frames_per_second) : period_(1.0 / frames_per_second) {}

double FramePacer::frame_started(double now) {
    const double delta = last_start_ < 0.0 ? period_ : std::min(now - last_start_, kMaxDelta);
    if (last_start_ < 0.0) next_start_ = now;
    last_start_ = now;
    // Adding to the scheduled time, not to `now`, keeps small delays from piling up.
    next_start_ += period_;
    return std::max(delta, 0.0);
}

double FramePacer::next_start(double now) {
    if (now > next_start_ + period_) next_start_ = now;  // far behind: start afresh from here
    return next_start_;
}

}  // namespace vandor
