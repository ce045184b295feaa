#pragma once

namespace vandor {

class Engine;
class GameObject;
class Weapon;

// The crosshair's four ticks, its children "Top", "Bottom", "Left" and "Right", drawn round the
// present spread of `gun` (Weapon::present_spread) as the player's camera and its zoom show it:
// they part while the player moves and fires and close in when still, crouched or aiming. Each
// stands on its side of the crosshair's centre, kMinCrosshairGap to kMaxCrosshairGap canvas units
// from it. Missing ticks are skipped. Returns the gap.
float place_crosshair_ticks(Engine& engine, GameObject& crosshair, const Weapon* gun);

inline constexpr float kMinCrosshairGap = 5.0f;
inline constexpr float kMaxCrosshairGap = 150.0f;

}  // namespace vandor
