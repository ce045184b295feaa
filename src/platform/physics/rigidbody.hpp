#pragma once

#include "platform/component.hpp"
#include <utility>
#include <vector>

#include "platform/math.hpp"

namespace vandor {

// A body that the physics world moves, with the Collider of its object as its shape. The world
// reads these settings before every step and writes the velocities back after it, so code may
// change any of them at any time (a kinematic body stops falling at once).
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

    // A push (mass times velocity) at a world point, applied at the next step.
    void add_impulse(const Vec3& impulse, const Vec3& world_point);
    // Pushes not yet applied, as the world takes them; the world clears them.
    struct Impulse {
        Vec3 impulse;
        Vec3 point;
    };
    std::vector<Impulse> take_impulses() { return std::exchange(impulses_, {}); }

  protected:
    void on_enable() override;
    void on_disable() override;

  private:
    std::vector<Impulse> impulses_;
};

void register_rigidbody();

}  // namespace vandor
