#include "fps-kit/gunfire.hpp"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone.hpp"
#include "fps-kit/noise.hpp"
#include "fps-kit/shot_effects.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace vandor {

namespace {

// How far a blast is heard: further than any gunshot.
constexpr float kBlastNoiseRadius = 60.0f;

// The share of a blast's damage and push at `distance` from its centre: all of it within half
// the radius, falling to half at the edge.
float blast_share(float distance, float radius) {
    if (radius <= 0.0f) return 0.5f;
    const float beyond_core = std::clamp(distance / radius - 0.5f, 0.0f, 0.5f);
    return 1.0f - beyond_core;
}

// A hit on a living enemy through `zone`, told to the report.
ShotReport strike(HitZone& zone, const Hit& hit) {
    EnemyDamage* enemy = zone.owner();
    const bool was_alive = enemy && enemy->alive();
    const bool head_shot = zone.take_hit(hit);
    ShotReport report;
    if (!was_alive) return report;
    report.hits = 1;
    report.kills = enemy->alive() ? 0 : 1;
    report.head_shots = report.kills && head_shot ? 1 : 0;
    return report;
}

struct BlastTarget {
    EnemyDamage* enemy;
    HitZone* zone;
};

// Whether a blast on `candidate` counts for more than on `chosen`: a body zone before the head,
// and among body zones the trunk (the largest multiplier) before the limbs.
bool takes_blast_better(const HitZone& candidate, const HitZone& chosen) {
    const bool body = candidate.zone == HitZoneKind::Body;
    if (body != (chosen.zone == HitZoneKind::Body)) return body;
    return candidate.damage_multiplier > chosen.damage_multiplier;
}

// One zone per live enemy the sphere touches: its trunk, or its best zone the sphere reaches.
std::vector<BlastTarget> blast_targets(const std::vector<GameObject*>& touched) {
    std::vector<BlastTarget> targets;
    for (GameObject* object : touched) {
        HitZone* zone = hit_zone_at(*object);
        EnemyDamage* enemy = zone ? zone->owner() : nullptr;
        if (!enemy || !enemy->alive()) continue;
        auto known = std::find_if(targets.begin(), targets.end(),
                                  [&](const BlastTarget& t) { return t.enemy == enemy; });
        if (known == targets.end())
            targets.push_back({enemy, zone});
        else if (takes_blast_better(*zone, *known->zone))
            known->zone = zone;
    }
    return targets;
}

void push_bodies(Engine& engine, const Blast& blast) {
    const QueryFilter dynamic_only{physics_layer::kDynamic, nullptr};
    for (GameObject* object :
         engine.physics().overlap_sphere(blast.center, blast.radius, dynamic_only)) {
        auto* body = object->get_component<Rigidbody>();
        if (!body || body->is_kinematic) continue;
        const Vec3 at = object->transform().position();
        const Vec3 away = at - blast.center;
        const float distance = glm::length(away);
        // Bodies at the very centre, and all of them a little, go up: blasts throw things.
        const Vec3 direction =
            glm::normalize((distance > 1e-4f ? away / distance : Vec3(0.0f)) + Vec3(0, 0.5f, 0));
        body->add_impulse(direction * blast.push * blast_share(distance, blast.radius), at);
    }
}

}  // namespace

HitZone* hit_zone_at(GameObject& object) {
    return object.get_component_in_parent<HitZone>();
}

ShotReport land_bullet(Engine& engine, const RayHit& hit, const Vec3& direction, float damage,
                       float push) {
    if (!hit.object) return {};
    if (HitZone* zone = hit_zone_at(*hit.object)) {
        Hit bullet;
        bullet.damage = damage;
        bullet.distance = hit.distance;
        bullet.by_player = true;
        bullet.explosive = false;
        bullet.point = hit.point;
        bullet.impulse = direction * push;
        shot_effects::blood(engine, hit.point, direction);
        return strike(*zone, bullet);
    }
    shot_effects::struck_surface(engine, hit);
    if (auto* body = hit.object->get_component<Rigidbody>(); body && !body->is_kinematic)
        body->add_impulse(direction * push, hit.point);
    return {};
}

ShotReport detonate(Engine& engine, const Blast& blast) {
    ShotReport report;
    const auto touched = engine.physics().overlap_sphere(blast.center, blast.radius);
    for (const BlastTarget& target : blast_targets(touched)) {
        const Vec3 at = target.zone->transform().position();
        Hit hit;
        hit.damage = blast.damage * blast_share(glm::distance(at, blast.center), blast.radius);
        hit.distance = glm::distance(at, blast.shooter);
        hit.by_player = blast.by_player;
        hit.explosive = true;
        // No push of its own: the limbs of a ragdoll taking over are in reach, and the blast
        // throws every body in reach once the hits are dealt.
        hit.point = at;
        report += strike(*target.zone, hit);
    }
    push_bodies(engine, blast);
    shot_effects::explosion(engine, blast.center, blast.radius);
    make_noise(engine, blast.center, kBlastNoiseRadius);
    return report;
}

}  // namespace vandor
