#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class Rigidbody;

// Holds its object's rigid body to another one at an anchor, like a shoulder or a knee: the two
// bodies keep the anchor in common and may swing and twist about it within the limits. Both
// objects need a Rigidbody and a Collider; the joint forms in the pose the bodies have when both
// are in the world.
class Joint : public Component {
  public:
    Ref<Rigidbody> connected_body;
    Vec3 anchor{0.0f};  // in this object's own axes and units
    float swing_limit = 45.0f;  // degrees
    float twist_limit = 20.0f;  // degrees

  protected:
    void on_enable() override;
    void on_disable() override;
};

void register_joint();

}  // namespace vandor
