#pragma once

#include <optional>

#include "platform/component.hpp"

namespace vandor {

// Swings a body's legs and arms while it walks: each limb is a pivot object (at the hip or the
// shoulder) that turns about its own X axis, legs against each other and each arm against its
// leg, by an amount that grows with the ground covered. Standing still, the limbs come back to
// rest. The motion follows the object's own movement, whoever moves it.
class WalkMotion : public Component {
  public:
    ObjectRef left_leg;
    ObjectRef right_leg;
    ObjectRef left_arm;
    ObjectRef right_arm;
    // Degrees a leg swings forward and back at full stride; arms swing `arm_share` of that.
    float swing = 32.0f;
    float arm_share = 0.7f;
    // Ground covered in one full cycle of both legs, in units.
    float stride = 1.6f;

    // Where in its cycle the walk is, in radians, and how far the limbs swing now (0..1).
    float phase() const { return phase_; }
    float amount() const { return amount_; }

  protected:
    void on_enable() override;
    void start() override;
    void update() override;

  private:
    void pose_limbs();

    Vec3 last_position_{0.0f};
    float phase_ = 0.0f;
    float amount_ = 0.0f;
    // The leg swing the limbs were last given: a body at rest is not posed again every frame.
    std::optional<float> posed_leg_;
};

void register_walk_motion();

}  // namespace vandor
