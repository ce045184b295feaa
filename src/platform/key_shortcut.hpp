#pragma once

#include "platform/component.hpp"
#include "platform/input.hpp"

namespace vandor {

// Placed on an object with a button: pressing `key` clicks the button, as a tap would, while the
// object is active in hierarchy, this component enabled and the button interactable. When several
// shortcuts for one key could fire, only the one drawn on top does (a dialog over the HUD wins).
// The scenes put one with "Escape" on the pause button, so Esc pauses whenever that button shows.
class KeyShortcut : public Component {
  public:
    Key key = Key::Escape;
};

void register_key_shortcut();

}  // namespace vandor
