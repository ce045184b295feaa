#pragma once

#include "platform/component.hpp"
#include "platform/handles.hpp"

namespace vandor {

// The crosshair's four ticks, drawn round the present spread of the gun in the player's hands
// (Weapon::present_spread, seen through the player's camera and its zoom): they part while the
// player moves and fires and close in when still, crouched or aiming. Each tick is placed on its
// side of the object's centre, between min_gap and max_gap canvas units from it. The scope hides
// the whole crosshair (WeaponSwitcher). Unassigned ticks are skipped.
class SpreadCrosshair : public Component {
  public:
    ObjectRef top;
    ObjectRef bottom;
    ObjectRef left;
    ObjectRef right;
    float min_gap = 5.0f;
    float max_gap = 150.0f;

    // Where the ticks stand now, canvas units from the centre.
    float gap() const { return gap_; }

  protected:
    void late_update() override;

  private:
    float gap_ = 0.0f;
};

void register_spread_crosshair();

}  // namespace vandor
