#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// A body that the physics world moves. Until the world arrives it is data only: the world reads
// these settings on every step and writes the velocities back.
class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    bool use_gravity = true;
    // Moved only by code: gravity and contacts leave it where it is.
    bool is_kinematic = false;
    // The world neither moves the body nor turns it about these axes.
    bool freeze_position = false;
    bool freeze_rotation = false;
    Vec3 velocity{0.0f};          // units per second, world space
    Vec3 angular_velocity{0.0f};  // radians per second, world space
};

void register_rigidbody();

}  // namespace vandor
