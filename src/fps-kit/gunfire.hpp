#pragma once

#include "platform/math.hpp"

namespace vandor {

class Engine;
class GameObject;
class HitZone;
struct RayHit;

// What a shot did to the enemies, for the hit marker.
struct ShotReport {
    int shots = 0;       // shots fired (a shotgun's pellets are one shot)
    int hits = 0;        // enemies that were alive when it struck them
    int kills = 0;       // of those, the ones it left without hit points
    int head_shots = 0;  // of those, the ones it killed with a head shot

    ShotReport& operator+=(const ShotReport& other) {
        shots += other.shots;
        hits += other.hits;
        kills += other.kills;
        head_shots += other.head_shots;
        return *this;
    }
};

// The hit zone that takes a hit on `object`: on it or on the nearest of its parents.
HitZone* hit_zone_at(GameObject& object);

// One bullet of the player's arriving where a ray cast met something, travelling along
// `direction`: a hit zone takes `damage` and bleeds; anything else keeps an impact mark and throws
// up dust or sparks; a rigid body is pushed by `push` (mass times velocity).
ShotReport land_bullet(Engine& engine, const RayHit& hit, const Vec3& direction, float damage,
                       float push);

struct Blast {
    Vec3 center{0.0f};
    float radius = 4.0f;
    float damage = 100.0f;  // within half the radius, falling to half at the edge
    float push = 8.0f;      // impulse on each rigid body at the centre, falling off the same way
    bool by_player = true;
    Vec3 shooter{0.0f};  // where it was fired from: the hits' distance
};

// An explosion: every live enemy with a hit zone in the radius takes one explosive hit (on its
// trunk where the blast reaches it, else on its best zone in reach), which never pays a
// head-shot bonus; then every rigid
// body in the radius, the limbs of the enemies it just killed too, is pushed away from the
// centre. Shows the explosion and is heard by the enemies around.
ShotReport detonate(Engine& engine, const Blast& blast);

}  // namespace vandor
