#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// The UI toolkit's scale tween: while enabled, the object's scale swings from `from` to `to`
// and back, one way every `duration` seconds of real time, so a button pulses even behind a
// paused game. Disabling it stops the motion and puts the scale back to `from`.
class ScaleTween : public Component {
  public:
    Vec3 from{1.0f, 1.0f, 1.0f};
    Vec3 to{1.1f, 1.1f, 1.1f};
    float duration = 0.5f;

  protected:
    void on_enable() override;
    void update() override;
    void on_disable() override;

  private:
    double elapsed_ = 0.0;
};

void register_scale_tween();

}  // namespace vandor
