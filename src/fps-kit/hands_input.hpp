#pragma once

#include <optional>

namespace vandor {

// What the player's hands are told in one physics step: the trigger held now, and the presses
// since the last step.
struct HandsInput {
    bool fire = false;
    bool fire_pressed = false;
    bool reload_pressed = false;
    std::optional<int> weapon_pressed;  // slot 0..4
    int weapon_scroll = 0;              // positive for the next weapon
};

}  // namespace vandor
