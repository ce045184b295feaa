#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class Engine;
class GameObject;

// Light from its object's position, fading to nothing at `range` units. With a `spot_angle`
// below 180 degrees it lights only a cone of that opening along the object's forward axis (a
// flashlight). An `after_dark` light (a street lamp, a lit window) shines only while the scene's
// RenderSettings turns the lamps on. The renderer lights each frame with the few lights nearest
// the camera that reach into its view (the graphics quality sets how many).
class PointLight : public Component {
  public:
    Color color{1.0f, 0.82f, 0.55f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spot_angle = 180.0f;
    bool after_dark = false;
};

// Fades its object's PointLight out over `seconds` of game time, then removes the object.
class LightFlash : public Component {
  public:
    float seconds = 0.1f;

  protected:
    void start() override;
    void update() override;

  private:
    double age_ = 0.0;
    float start_intensity_ = 0.0f;
};

// A flash of light at `position` that fades out over `seconds` of game time and removes itself,
// for a muzzle flash or an explosion. It hangs under `parent` (the scene root when null).
GameObject& flash_of_light(Engine& engine, const Vec3& position, const Color& color,
                           float intensity, float range, float seconds,
                           GameObject* parent = nullptr);

void register_point_light();

}  // namespace vandor
