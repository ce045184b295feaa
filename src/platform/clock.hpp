#pragma once

#include <cstdint>

namespace vandor {

// The one place where time moves. Game time advances by the real delta times the time scale;
// at a time scale of 0 game time and delta time stand still while real time goes on.
class Clock {
  public:
    void begin_frame(double real_delta);

    double time() const { return game_time_; }
    double delta_time() const { return delta_; }
    double real_time() const { return real_time_; }
    double unscaled_delta_time() const { return real_delta_; }
    std::uint64_t frame_count() const { return frame_count_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

  private:
    double game_time_ = 0.0;
    double real_time_ = 0.0;
    double delta_ = 0.0;
    double real_delta_ = 0.0;
    std::uint64_t frame_count_ = 0;
    float time_scale_ = 1.0f;
};

// Tolerance for "has time reached t": frame deltas of 1/60 s add up with rounding, and a call due
// at exactly 3 s must run on the frame that shows 3 s.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace vandor
