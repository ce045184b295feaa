#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class Engine;

// A short shake of the drawn view after a blast nearby: the camera that renders is turned a
// little, back and forth, dying away over `seconds` of real time (a blast in the slow motion of a
// last kill shakes as briefly). Only the picture shakes; the aim follows the player's own view.
class CameraShake : public Component {
  public:
    float seconds = 0.5f;
    float degrees = 2.5f;  // the largest turn, at full strength

    // Starts a shake of `strength` (0..1), unless a stronger one is still under way.
    void kick(float strength);
    // How strongly the view shakes now, 0 when still.
    float strength() const;

    // Shakes the view as a blast of `radius` at `center` would: fully near it, not at all beyond
    // five radii.
    static void near_blast(Engine& engine, const Vec3& center, float radius);

  protected:
    void late_update() override;
    void on_disable() override;

  private:
    void settle();

    float kicked_ = 0.0f;
    double kicked_at_ = 0.0;
    ComponentId shaken_ = 0;  // the camera turned last
};

void register_camera_shake();

}  // namespace vandor
