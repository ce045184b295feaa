#pragma once

#include "fps-kit/hit.hpp"
#include "platform/audio_clip.hpp"
#include "platform/component.hpp"

namespace vandor {

class EnemyDamage;

enum class HitZoneKind { Body, Head };

// A part of an enemy that takes hits: it passes the damage, times its multiplier, to the enemy
// it belongs to, and a head zone reports the head shots it takes.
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

    // Applies the hit to the enemy. A head shot (see kHeadShotRange) plays the head-shot sound
    // and reaches the kill listener, which pays the bonus; each head zone pays at most once.
    // True when the hit was a head shot that left the enemy down.
    bool take_hit(const Hit& hit);
    // The enemy this zone belongs to, or null.
    EnemyDamage* owner();

  private:
    void pay_head_shot(EnemyDamage& target, const Hit& hit);
    bool head_shot_paid_ = false;
};

void register_hit_zone();

}  // namespace vandor
