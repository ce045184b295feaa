#pragma once

#include <cstdint>

#include "platform/component.hpp"

namespace vandor {

// The tweening library: moves one coordinate of an object's position to a value over a time,
// with a named ease curve.

enum class EaseType { Linear, EaseOutElastic };

// Share of the way covered after share `t` (clamped to 0..1) of the time: 0 at 0 and exactly 1
// at 1. The elastic curve overshoots 1 and settles with a decaying oscillation.
float ease(EaseType type, float t);

enum class Axis { X, Y, Z };

struct MoveRequest {
    Axis axis = Axis::X;
    float to = 0.0f;
    float seconds = 1.0f;  // game time; 0 or less jumps to the target on the next update
    bool local = false;    // `to` is in the parent's coordinates rather than the world's
    EaseType ease = EaseType::Linear;
};

// The move of one coordinate of its object (object_position.hpp: a UI object moves its rect),
// running in game time while the object is active.
// It stays on the object when done, so a later request for the same coordinate reuses it.
class MoveTween : public Component {
  public:
    // Starts `request` from wherever the coordinate is now, replacing a move still running.
    void begin(const MoveRequest& request);
    bool moving() const { return moving_; }
    const MoveRequest& request() const { return request_; }
    // Requests this tween has received, for tests and scripts.
    std::int32_t requests = 0;

  protected:
    void update() override;

  private:
    float coordinate() const;
    void set_coordinate(float value);

    MoveRequest request_;
    float from_ = 0.0f;
    double elapsed_ = 0.0;
    bool moving_ = false;
};

// Requests a move on `target`: a new request for a coordinate replaces the one still running on
// it from the point reached, the other coordinates go on. Returns the tween that runs it.
MoveTween& move_to(GameObject& target, const MoveRequest& request);

void register_move_tween();

}  // namespace vandor
