#pragma once

#include <cstdint>

// The weapon switcher's process-wide selected-weapon number. The weapon shop sets it (0 on entry,
// the chosen weapon on select); when the gameplay scene starts, the switcher equips the weapon
// stored in "SelectedWeapon" if that index equals this number. 0 at every application start;
// scripts reach it as WeaponSwitcher.selected_weapon.
namespace vandor::weapon_switcher {

inline std::int32_t selected_weapon = 0;

}  // namespace vandor::weapon_switcher
