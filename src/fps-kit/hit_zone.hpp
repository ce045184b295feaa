#pragma once

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class EnemyDamage;

// One shot or blast landing on a hit zone.
struct Hit {
    float damage = 0.0f;
    float distance = 0.0f;  // from the shooter, in units
    bool by_player = false;
    bool explosive = false;
    // Where it struck and how hard it pushes (mass times velocity, along the shot), both in
    // world space: a fatal hit throws the ragdoll with it.
    Vec3 point{0.0f};
    Vec3 impulse{0.0f};
};

enum class HitZoneKind { Body, Head };

// A part of an enemy that takes hits: it passes the damage, times its multiplier, to the enemy
// it belongs to, and a head zone pays the head-shot bonus.
class HitZone : public Component {
  public:
    // A player's non-explosive hit closer than this that leaves no hit points is a head shot.
    static constexpr float kHeadShotRange = 15.0f;

    HitZoneKind zone = HitZoneKind::Body;
    float damage_multiplier = 1.0f;
    // The enemy this zone belongs to; when not set, the nearest one up the parents.
    Ref<EnemyDamage> enemy;
    // Played on this object's audio source with the head-shot bonus.
    AudioClipRef headshot_sound{"headshot"};

    // Applies the hit to the enemy. A head shot (see kHeadShotRange) plays the head-shot sound,
    // pays kHeadShotReward through the coin protocol and refreshes the kill tally's coin label;
    // each head zone pays at most once.
    void take_hit(const Hit& hit);
    // The enemy this zone belongs to, or null.
    EnemyDamage* owner();

  private:
    void pay_head_shot();
    bool head_shot_paid_ = false;
};

void register_hit_zone();

}  // namespace vandor
