#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class Game_Dialog;

// The kill camera ("RotateCamera", an inactive child of each enemy that the death handling
// switches on for the last kill): from its activation it circles sideways around the fallen
// enemy, drifting backwards for the first 4.2 seconds of game time, always looking at it. It
// never enters the scenery: it starts on the enemy's side of any solid between the two, and a
// move that a sphere of kCameraRadius would sweep into a solid, or that would put a solid between
// it and the enemy, stops where it is clear. While it runs the pause button waits
// (Game_Dialog::hold_pause): a pause and resume would end the slow motion.
class CameraRotateEffect : public Component {
  public:
    static constexpr double kDriftSeconds = 4.2;
    // Backward drift, units per second of game time.
    static constexpr float kDriftSpeed = 1.05f;
    // The room the camera keeps from the scenery.
    static constexpr float kCameraRadius = 0.3f;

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
    void on_enable() override;
    void on_disable() override;

  private:
    // The camera moved from `from` to `to` (world): how far along it may go without entering a
    // solid or losing sight of the enemy.
    Vec3 clear_move(const Vec3& from, const Vec3& to, const GameObject& enemy);

    Ref<Game_Dialog> holding_;  // the dialogs whose pause it holds
};

void register_camera_rotate_effect();

}  // namespace vandor
