#pragma once

#include "platform/component.hpp"

namespace vandor {

// Lets a dropped weapon come to rest: when it passes into something tagged "Ground" its rigid
// body turns kinematic (while this component is enabled), so it stays where it landed.
class weaponChecker : public Component {
  public:
    static constexpr const char* kGroundTag = "Ground";

  protected:
    void on_trigger_enter(GameObject& other) override;
};

void register_weapon_checker();

}  // namespace vandor
