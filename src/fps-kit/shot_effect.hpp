#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// A mark of gunfire that lives for a moment: over `seconds` of game time its MeshRenderer fades
// out and its object grows by `end_scale`, then the object removes itself.
class ShotEffect : public Component {
  public:
    float seconds = 0.1f;
    float end_scale = 1.0f;  // of the starting size, reached at the end
    bool fade = true;

  protected:
    void start() override;
    void update() override;

  private:
    double age_ = 0.0;
    float start_alpha_ = 1.0f;
    Vec3 start_scale_{1.0f};
};

void register_shot_effect();

}  // namespace vandor
