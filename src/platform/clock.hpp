#pragma once

#include <cstdint>

namespace vandor {

// The one place where time moves. Game time advances by the real delta times the time scale;
// at a time scale of 0 game time and delta time stand still while real time goes on. Game time
// is also cut into fixed steps of kFixedStepSeconds, the rate of physics and of the player's
// step: a frame owes the steps its game time has reached, at most kMaxFixedStepsPerFrame (time
// owed beyond that is dropped, so a stalled frame does not snowball).
class Clock {
  public:
    static constexpr double kFixedStepSeconds = 1.0 / 60.0;
    static constexpr int kMaxFixedStepsPerFrame = 12;

    void begin_frame(double real_delta);

    double time() const { return game_time_; }
    double delta_time() const { return delta_; }
    double real_time() const { return real_time_; }
    double unscaled_delta_time() const { return real_delta_; }
    std::uint64_t frame_count() const { return frame_count_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

    // Takes the next fixed step this frame owes; false once there are none left.
    bool take_fixed_step();
    // The game time the fixed step under way (or the last one) reaches.
    double fixed_time() const { return fixed_time_; }
    // Game time since the last fixed step, less than one step: how far the frame is past it.
    double fixed_lag() const { return fixed_lag_; }

  private:
    double game_time_ = 0.0;
    double real_time_ = 0.0;
    double delta_ = 0.0;
    double real_delta_ = 0.0;
    std::uint64_t frame_count_ = 0;
    float time_scale_ = 1.0f;
    int fixed_steps_owed_ = 0;
    double fixed_time_ = 0.0;
    double fixed_lag_ = 0.0;
};

// Tolerance for "has time reached t": frame deltas of 1/60 s add up with rounding, and a call due
// at exactly 3 s must run on the frame that shows 3 s.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace vandor
