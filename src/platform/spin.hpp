#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// Turns its object steadily about `axis` (in its parent's axes) at `speed` degrees a second of
// real time, from the pose the scene gave it, so that a paused menu keeps turning: a weapon on
// show, or a camera rig that circles a place slowly.
class Spin : public Component {
  public:
    Vec3 axis{0.0f, 1.0f, 0.0f};
    float speed = 20.0f;

  protected:
    void awake() override;
    void update() override;

  private:
    Quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    double angle_ = 0.0;  // degrees turned so far, kept within one turn
};

void register_spin();

}  // namespace vandor
