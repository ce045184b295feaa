#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class Engine;

// A view into the scene from its object, looking along the object's forward axis (+Z). One camera
// renders: the enabled camera of an active object with the highest depth; among equals the one
// tagged "MainCamera", else the first in scene order. The player's view keeps depth 0, so an
// intro, story or kill camera takes over just by being switched on.
class Camera : public Component {
  public:
    float field_of_view = 60.0f;  // vertical, in degrees
    float near_clip = 0.1f;
    float far_clip = 500.0f;
    // The player's view: uses the field-of-view setting of the desktop settings instead.
    bool use_fov_setting = false;
    float depth = 0.0f;
    // Magnification the game sets while aiming down the sights: 1 none, 4 a scope's.
    float zoom = 1.0f;
    // A turn the game adds to the drawn view only (a camera shake): what the object's own
    // rotation aims stays where it is.
    Quat shake{1.0f, 0.0f, 0.0f, 0.0f};

    // The vertical field of view drawn, in degrees: the camera's own or the player's setting,
    // narrowed by the zoom.
    float vertical_fov(float fov_setting) const;
};

// The camera that renders this frame, or null when the scene has none.
Camera* active_camera(const Engine& engine);

void register_camera();

}  // namespace vandor
