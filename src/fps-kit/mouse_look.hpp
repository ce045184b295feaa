#pragma once

#include "platform/component.hpp"

namespace vandor {

class Input;

// The player's view camera. While the game is in look mode it turns with the mouse
// (Input::look): left and right freely, up and down within max_pitch degrees of level. The
// player turns it first in its step, before it walks and shoots; the target finder aims along
// its forward axis.
class MouseLook : public Component {
  public:
    float max_pitch = 80.0f;

    // Turns by the frame's look input, in look mode only.
    // `scale` slows the turn (a zoomed view turns by a share of the mouse's movement).
    void turn(const Input& input, float scale = 1.0f);
    // Turns the view at once so that it looks at `point` (world), pitch held to max_pitch.
    void look_at(const Vec3& point);
    // Turns the view at once to `heading` (degrees about the world's up axis, 0 along +Z) with
    // the pitch level.
    void face_heading(float heading);

  protected:
    void start() override;

  private:
    // Turns the view along `direction` (world), pitch held to max_pitch.
    void look_along(Vec3 direction);
    void apply();

    float yaw_ = 0.0f;    // degrees about the world's up axis
    float pitch_ = 0.0f;  // degrees about its own right axis; positive looks down
};

void register_mouse_look();

}  // namespace vandor
