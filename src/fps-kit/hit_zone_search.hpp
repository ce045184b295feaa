#pragma once

#include "fps-kit/hit_zone.hpp"
#include "platform/math.hpp"

namespace vandor {

class EnemyDamage;
class GameObject;

// The first zone of that kind in the enemy's subtree that belongs to it; null when it has none.
HitZone* find_hit_zone(EnemyDamage& enemy, HitZoneKind kind);

// Where a zone is aimed at: the middle of its collider, or its object's position without one.
Vec3 hit_zone_centre(const GameObject& zone);

}  // namespace vandor
