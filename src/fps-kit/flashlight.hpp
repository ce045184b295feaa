#pragma once

#include "platform/component.hpp"

namespace vandor {

class Engine;

// The player's flashlight: the PointLight on its object (a spot light ahead of the view) shines
// while `on`. The flashlight control (F unless the player rebinds it) switches it while the player
// is in control. Enemies notice a lit player from
// further away (EnemyController::lit_sight_factor).
class Flashlight : public Component {
  public:
    bool on = false;

  protected:
    void start() override;
    void update() override;

  private:
    void apply();
};

// Whether the player's flashlight shines now.
bool player_flashlight_on(const Engine& engine);

void register_flashlight();

}  // namespace vandor
