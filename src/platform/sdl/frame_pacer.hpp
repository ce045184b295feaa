#pragma once

namespace vandor {

// Frame timing of the window: the delta each frame reports (measured, capped at 1/3 s so that a
// stall never makes the game jump) and when the next frame may start, so that frames come at
// most `frames_per_second` a second. A frame that starts late moves the schedule on instead of
// rushing to catch up.
class FramePacer {
  public:
    static constexpr double kMaxDelta = 1.0 / 3.0;

    explicit FramePacer(double frames_per_second);
    // Call at the start of each frame with the steady time in seconds; returns its delta (one
    // period for the first frame).
    double frame_started(double now);
    // The time the next frame should start at, for a frame that has just finished at `now`.
    double next_start(double now);

  private:
    double period_;
    double last_start_ = -1.0;
    double next_start_ = 0.0;
};

}  // namespace vandor
