/*
 * Checks that enemies can be shot and that those with a ragdoll are built so their kills count.
 * check_enemies takes each object carrying EnemyDamage to check_enemy, which gathers the hit zones
 * and limbs and lists each shortfall on the scene as its own problem. is_counted_enemy answers a
 * looser question for the level rules, going by Ragdoll::usable and not by what the limbs carry.
 */
#include "content-rules/enemy_rules.hpp"

#include <algorithm>
#include <string>

#include "content-rules/scene_walk.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone.hpp"
#include "fps-kit/ragdoll.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace vandor {

namespace {

constexpr std::size_t kMinimumLimbs = 2;

// Both components must sit on the limb's own object; an empty entry in bodies simply does not
// count.
bool usable_limb(const ObjectRef& limb) {
    const GameObject* body = limb.get();
    return body && body->get_component<Rigidbody>() && body->get_component<Collider>();
}

std::size_t usable_limbs(const Ragdoll& ragdoll) {
    return static_cast<std::size_t>(
        std::count_if(ragdoll.bodies.begin(), ragdoll.bodies.end(), usable_limb));
}

struct Zones {
    bool any = false;
    bool head = false;
    bool body = false;
};

// The hit zones that pass their hits to `enemy`: on its own object or below it, each with a
// collider for the shots to strike.
Zones zones_of(GameObject& enemy, const EnemyDamage& damage) {
    Zones zones;
    for_each_object(enemy, [&](GameObject& o) {
        HitZone* zone = o.get_component<HitZone>();
        // The owner test keeps out the zones of another enemy nested below this one, which would
        // otherwise hide that this one cannot be hit.
        if (!zone || zone->owner() != &damage || !o.get_component<Collider>()) return;
        // Any kind other than Head counts as a body zone.
        zones.any = true;
        (zone->zone == HitZoneKind::Head ? zones.head : zones.body) = true;
    });
    return zones;
}

void check_enemy(const CheckedScene& scene, GameObject& enemy, const EnemyDamage& damage) {
    const Zones zones = zones_of(enemy, damage);
    if (!zones.any)
        scene.problem(enemy, "HitZone", "",
                      "no hit zone with a collider belongs to this enemy, so no shot can reach "
                      "its hit points");
    const Ragdoll* ragdoll = enemy.get_component<Ragdoll>();
    if (!ragdoll) {
        if (enemy.get_component<CharacterController>())
            scene.problem(enemy, "Ragdoll", "",
                          "missing: this enemy walks (it has a CharacterController), so it needs "
                          "a ragdoll for its kills to count; only a target that does not walk "
                          "may die the plain way");
        // Without a ragdoll the head and body rules do not apply.
        return;
    }
    // Three bodies of which one is empty and one lacks a Collider leave 1 usable limb, below the
    // minimum of 2.
    if (const std::size_t limbs = usable_limbs(*ragdoll); limbs < kMinimumLimbs)
        scene.problem(enemy, "Ragdoll", "bodies",
                      "has " + std::to_string(limbs) +
                          " usable limbs (objects with a Rigidbody and a Collider); a ragdoll "
                          "needs at least " +
                          std::to_string(kMinimumLimbs) +
                          ", or the enemy dies the plain way and its kill does not count");
    // With no zone at all the first problem already says so; testing any here and below keeps the
    // same lack from being listed three times.
    if (zones.any && !zones.head)
        scene.problem(enemy, "HitZone", "zone",
                      "no Head zone belongs to this enemy; one that counts needs a head and a "
                      "body zone");
    if (zones.any && !zones.body)
        scene.problem(enemy, "HitZone", "zone",
                      "no Body zone belongs to this enemy; one that counts needs a head and a "
                      "body zone");
}

}  // namespace

bool is_counted_enemy(const GameObject& object) {
    // As the death handling decides it: two limbs assigned, whatever they carry.
    const Ragdoll* ragdoll = object.get_component<Ragdoll>();
    return object.get_component<EnemyDamage>() && ragdoll && ragdoll->usable();
}

void check_enemies(const CheckedScene& scene) {
    for_each_checked_object(scene, [&](GameObject& o) {
        if (const EnemyDamage* damage = o.get_component<EnemyDamage>())
            check_enemy(scene, o, *damage);
    });
}

}  // namespace vandor
