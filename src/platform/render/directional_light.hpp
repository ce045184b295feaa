#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class Engine;

// Sunlight shining along its object's forward axis. The first enabled one lights the scene; with
// none, a soft light from above and behind the viewer is used.
class DirectionalLight : public Component {
  public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
};

DirectionalLight* active_light(const Engine& engine);

void register_directional_light();

}  // namespace vandor
