#include "platform/clock.hpp"

namespace vandor {

void Clock::begin_frame(double real_delta) {
    ++frame_count_;
    real_delta_ = real_delta;
    real_time_ += real_delta;
    delta_ = real_delta * time_scale_;
    game_time_ += delta_;
}

}  // namespace vandor
