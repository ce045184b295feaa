/*
 * Picks the point of an enemy to aim at and tests by raycast whether that enemy is what a shot
 * towards a point would meet first.
 */
#include "autoplay/bot_senses.hpp"

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone_search.hpp"
#include "fps-kit/player_controller.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics_world.hpp"

namespace vandor {

Vec3 aim_point(EnemyDamage& enemy) {
    for (const HitZoneKind kind : {HitZoneKind::Body, HitZoneKind::Head})
        if (HitZone* zone = find_hit_zone(enemy, kind)) return hit_zone_centre(zone->game_object());
    return enemy.transform().position();
}

bool in_line_of_sight(Engine& engine, const Vec3& eye, EnemyDamage& enemy, const Vec3& point) {
    const Vec3 to_point = point - eye;
    const float distance = glm::length(to_point);
    // Guards the division by distance below.
    if (distance < 1e-4f) return true;
    const PlayerController* player = PlayerController::live(engine);
    QueryFilter filter;
    filter.ignore = player ? &player->game_object() : nullptr;
    // The ray runs one unit past the point, so a collider just behind it still counts.
    const auto hit = engine.physics().raycast(eye, to_point / distance, distance + 1.0f, filter);
    // A hit on a child object, such as a hit zone, counts as its enemy.
    return hit && hit->object && hit->object->get_component_in_parent<EnemyDamage>() == &enemy;
}

}  // namespace vandor
