#pragma once

#include "platform/scene_check.hpp"

namespace vandor {

class GameObject;

// An enemy whose kills count: it carries EnemyDamage and a usable Ragdoll (Ragdoll::usable), so
// that it dies through the ragdoll.
bool is_counted_enemy(const GameObject& object);

// Every enemy (an object carrying EnemyDamage, in the scene or in a template) can be shot: a hit
// zone with a collider belongs to it. An enemy with a Ragdoll is meant to count: the ragdoll has
// two usable limbs and the enemy a head and a body zone. An enemy without a Ragdoll dies the
// plain way and does not count; that is allowed only for a target that does not walk (no
// CharacterController), such as a sentry gun or a radio jammer.
void check_enemies(const CheckedScene& scene);

}  // namespace vandor
