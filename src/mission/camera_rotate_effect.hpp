#pragma once

#include "platform/component.hpp"

namespace vandor {

// The kill camera ("RotateCamera", an inactive child of each enemy that the death handling
// switches on for the last kill): from its activation it circles sideways around the fallen
// enemy, drifting backwards for the first 4.2 seconds of game time, always looking at it.
class CameraRotateEffect : public Component {
  public:
    static constexpr double kDriftSeconds = 4.2;
    // Backward drift, units per second of game time.
    static constexpr float kDriftSpeed = 1.05f;

    // Sideways speed, units per second of game time.
    float speed = 1.0f;
    // What the camera looks at: its parent, the enemy.
    ObjectRef target;
    // The backward drift has ended.
    bool stop = false;

    // Ends the backward drift; the camera keeps circling at the distance reached.
    void StopIt();

  protected:
    void start() override;
    void update() override;
};

void register_camera_rotate_effect();

}  // namespace vandor
