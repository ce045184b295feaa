#include "platform/clock.hpp"

#include <algorithm>
#include <cmath>

namespace vandor {

void Clock::begin_frame(double real_delta) {
    ++frame_count_;
    real_delta_ = real_delta;
    real_time_ += real_delta;
    delta_ = real_delta * time_scale_;
    game_time_ += delta_;

    const double owed = fixed_lag_ + delta_;
    const double steps = std::floor((owed + kTimeEpsilon) / kFixedStepSeconds);
    fixed_lag_ = std::max(0.0, owed - steps * kFixedStepSeconds);
    fixed_steps_owed_ = static_cast<int>(std::min(steps, double{kMaxFixedStepsPerFrame}));
    // The steps of this frame end where the frame's game time stands, less the lag.
    fixed_time_ = game_time_ - fixed_lag_ - fixed_steps_owed_ * kFixedStepSeconds;
}

bool Clock::take_fixed_step() {
    if (fixed_steps_owed_ <= 0) return false;
    --fixed_steps_owed_;
    fixed_time_ += kFixedStepSeconds;
    return true;
}

}  // namespace vandor
