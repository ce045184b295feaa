/*
 * Finds an enemy's zone of a given kind by walking its objects depth first, and works out the
 * world point at the middle of a zone.
 */
#include "fps-kit/hit_zone_search.hpp"

#include "fps-kit/enemy_damage.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace vandor {

namespace {

HitZone* search(GameObject& object, EnemyDamage& enemy, HitZoneKind kind) {
    // A zone below this enemy can be assigned to another one, so its owner is checked too.
    if (auto* zone = object.get_component<HitZone>();
        zone && zone->zone == kind && zone->owner() == &enemy)
        return zone;
    for (GameObject* child : object.children())
        if (HitZone* found = search(*child, enemy, kind)) return found;
    return nullptr;
}

}  // namespace

HitZone* find_hit_zone(EnemyDamage& enemy, HitZoneKind kind) {
    return search(enemy.game_object(), enemy, kind);
}

Vec3 hit_zone_centre(const GameObject& zone) {
    const Transform& t = zone.transform();
    if (const auto* collider = zone.get_component<Collider>())
        return t.position() + t.rotation() * (collider->center * t.lossy_scale());
    return t.position();
}

}  // namespace vandor
