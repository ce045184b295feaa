/*
 * Enters the kit's component types in the type registry by calling the register function of each
 * in turn. It has to run before code that looks those types up: `player_flashlight_on`
 * dereferences its lookup, and `EnemyDamage::live_enemies` returns an empty list when its type
 * isn't found.
 */
#include "fps-kit/fps_kit_types.hpp"

#include "fps-kit/camera_shake.hpp"
#include "fps-kit/damage_arcs.hpp"
#include "fps-kit/difficulty.hpp"
#include "fps-kit/enemy_controller.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/flashlight.hpp"
#include "fps-kit/hit_marker.hpp"
#include "fps-kit/hit_zone.hpp"
#include "fps-kit/low_health_warning.hpp"
#include "fps-kit/mouse_look.hpp"
#include "fps-kit/player_controller.hpp"
#include "fps-kit/player_damage.hpp"
#include "fps-kit/ragdoll.hpp"
#include "fps-kit/shot_effect.hpp"
#include "fps-kit/touch_controls.hpp"
#include "fps-kit/walk_motion.hpp"
#include "fps-kit/wave_manager.hpp"
#include "fps-kit/waypoint_group.hpp"
#include "fps-kit/weapon.hpp"
#include "fps-kit/weapon_switcher.hpp"

namespace vandor {

// A new kit component needs its header included above and its register call added here. The calls
// for enemy damage and the flashlight each enter just their own type.
void register_fps_kit_types() {
    register_enemy_damage();
    register_ragdoll();
    register_hit_zone();
    register_waypoint_group();
    register_difficulty_table();
    register_enemy_controller();
    register_wave_manager();
    register_walk_motion();
    register_mouse_look();
    register_player_damage();
    register_player_controller();
    register_weapon();
    register_weapon_switcher();
    register_hit_marker();
    register_damage_arcs();
    register_low_health_warning();
    register_shot_effect();
    register_flashlight();
    register_camera_shake();
    register_touch_controls();
}

}  // namespace vandor
