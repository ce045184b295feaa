#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/math.hpp"

namespace vandor {

// A panel's entrance: each time the panel shows, its first button slides to local x 0 in half a
// second with an elastic overshoot; each time it hides, that button is put back at once at the
// copy's start point (in world coordinates). Tweening and Tweening1 differ only in that point.
class ButtonEntrance : public Component {
  public:
    static constexpr float kEntranceSeconds = 0.5f;

    // Only the first entry moves; an empty list does nothing.
    std::vector<ObjectRef> Buttons;

  protected:
    void on_enable() override;
    void on_disable() override;
    virtual Vec3 start_point() const = 0;
};

class Tweening : public ButtonEntrance {
  protected:
    Vec3 start_point() const override { return {-395.0f, 60.0f, 0.0f}; }
};

class Tweening1 : public ButtonEntrance {
  protected:
    Vec3 start_point() const override { return {23.0f, 10.0f, -48.2f}; }
};

void register_button_entrances();

}  // namespace vandor
