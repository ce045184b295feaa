#pragma once

#include "platform/component.hpp"

namespace vandor {

// The player's hit points and death. The hit that takes them from above 0 to 0 or below is the
// player's death: 2 seconds of game time later the failure dialog opens, straight through the
// dialogs (Game_Dialog.instance), without the session controller.
class PlayerDamage : public Component {
  public:
    static constexpr double kFailureDialogDelaySeconds = 2.0;

    float hit_points = 100.0f;

    bool alive() const { return hit_points > 0.0f; }
    // Takes `damage` off the hit points; true for the fatal hit. Later hits change the hit
    // points only, so a dead player asks for the failure dialog once.
    bool take_damage(float damage);
    // The death's final call: opens the failure dialog.
    void OpenFailureDialog();

    // The live player of the scene (active, enabled), or null when there is none.
    static PlayerDamage* live_player(const Engine& engine);
};

void register_player_damage();

}  // namespace vandor
