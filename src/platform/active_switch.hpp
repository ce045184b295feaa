#pragma once

#include "platform/component.hpp"

namespace vandor {

// The UI toolkit's show/hide control: scene controls call Show, Hide or Toggle on the object
// that carries it (a panel's close button, a settings indicator), whether it is active or not.
class ActiveSwitch : public Component {
  public:
    void Show();
    void Hide();
    void Toggle();
};

void register_active_switch();

}  // namespace vandor
