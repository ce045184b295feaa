/*
 * Passes a hit on one part of an enemy to that enemy's health and decides whether it was a head
 * shot. The damage goes in first and the enemy's state is read afterwards, because only a hit that
 * leaves it down counts. The sound and the listener's call then follow once per zone, while the
 * return value reports every such hit.
 */
#include "fps-kit/hit_zone.hpp"

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/kill_listener.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

// An assigned enemy wins over one found up the parents.
EnemyDamage* HitZone::owner() {
    if (EnemyDamage* assigned = enemy.get()) return assigned;
    return game_object().get_component_in_parent<EnemyDamage>();
}

bool HitZone::take_hit(const Hit& hit) {
    EnemyDamage* target = owner();
    if (!target) {
        engine().log().line("Hit zone \"" + game_object().path() +
                            "\": belongs to no enemy; the hit does nothing");
        return false;
    }
    // Any such hit that leaves the enemy without hit points is a head shot: the fatal one, or one
    // on an enemy already down.
    const bool head_shot = zone == HitZoneKind::Head && hit.by_player && !hit.explosive &&
                           hit.distance < kHeadShotRange;
    // Only the damage argument is multiplied: a hit of 40 on a zone with multiplier 2 deals 80,
    // while the hit passed along still says 40.
    target->take_damage(hit.damage * damage_multiplier, DeathPath::Ragdoll, hit, head_shot);
    if (!head_shot || target->alive()) return false;
    if (!head_shot_paid_) pay_head_shot(*target, hit);
    return true;
}

void HitZone::pay_head_shot(EnemyDamage& target, const Hit& hit) {
    // Set before the listener is called, so a further hit on this zone from inside that call can't
    // pay twice.
    head_shot_paid_ = true;
    if (auto* source = game_object().get_component<AudioSource>())
        source->play_one_shot(headshot_sound);
    if (KillListener* listener = InstalledKillListener::get()) listener->head_shot(target, hit);
}

void register_hit_zone() {
    TypeRegistry& types = TypeRegistry::global();
    types.enumeration<HitZoneKind>("HitZoneKind",
                                   {{"Body", HitZoneKind::Body}, {"Head", HitZoneKind::Head}});
    types.component<HitZone>("HitZone")
        .field("zone", &HitZone::zone)
        .field("damage_multiplier", &HitZone::damage_multiplier)
        .field("enemy", &HitZone::enemy)
        .field("headshot_sound", &HitZone::headshot_sound);
}

}  // namespace vandor
