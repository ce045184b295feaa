#pragma once

#include <optional>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// A push on a body at a point, both in world space (a shot's impulse, mass times velocity).
struct Push {
    Vec3 impulse{0.0f};
    Vec3 point{0.0f};
};

// An enemy's ragdoll: the limbs that take over from the animated body when the enemy dies. Each
// limb is a body of its own (Rigidbody, Collider, and a Joint to the limb it hangs from), so an
// enemy with fewer than two has no usable ragdoll and dies the plain way.
class Ragdoll : public Component {
  public:
    // The limbs, inactive while the enemy lives.
    std::vector<ObjectRef> bodies;
    // For each limb (same position in the list), the part of the animated body whose pose it
    // takes when it takes over; a limb without one keeps the pose it was placed in.
    std::vector<ObjectRef> poses;
    // The body shown while the enemy lives; hidden when the ragdoll takes over.
    ObjectRef animated;
    // Degrees per second at which the limp body starts to tip over about its feet as it takes
    // over: the limbs are posed upright, and without it a body on flat feet stands balanced for
    // seconds before it falls. It tips the way the shot pushes it, or backwards from where it
    // faces when nothing does.
    float fall_speed = 150.0f;

    // Two or more limbs are assigned.
    bool usable() const;
    bool active() const { return active_; }
    // Swaps the animated body for the limbs, each in the pose of its part of the body and
    // moving with `velocity`; `push` goes to the limb nearest its point. Once only.
    void take_over(const std::optional<Push>& push = std::nullopt,
                   const Vec3& velocity = Vec3(0.0f));

  private:
    // The spin (radians per second, world axes) that tips the body over.
    Vec3 fall_spin(const std::optional<Push>& push) const;

    bool active_ = false;
};

void register_ragdoll();

}  // namespace vandor
