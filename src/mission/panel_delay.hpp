#pragma once

#include "platform/component.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// A timed panel: every time it is shown its bar fills from empty over TimeDelay seconds of game
// time, and then the panel hides itself.
class panelDelay : public Component {
  public:
    // The bar has filled and the panel has been hidden.
    bool check = false;
    ImageRef Bar;
    // Seconds of game time from an empty bar to a full one; 0 or less fills it on the first
    // frame.
    float TimeDelay = 1.0f;

  protected:
    void on_enable() override;
    void update() override;
};

void register_panel_delay();

}  // namespace vandor
