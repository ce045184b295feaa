#include "fps-kit/hit_zone.hpp"

#include "fps-kit/enemy_damage.hpp"
#include "game-state/coin_protocol.hpp"
#include "mission/level_manager.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

EnemyDamage* HitZone::owner() {
    if (EnemyDamage* assigned = enemy.get()) return assigned;
    return game_object().get_component_in_parent<EnemyDamage>();
}

void HitZone::take_hit(const Hit& hit) {
    EnemyDamage* target = owner();
    if (!target) {
        engine().log().line("Hit zone \"" + game_object().path() +
                            "\": belongs to no enemy; the hit does nothing");
        return;
    }
    target->take_damage(hit.damage * damage_multiplier, DeathPath::Ragdoll,
                        Push{hit.impulse, hit.point});
    const bool head_shot = zone == HitZoneKind::Head && hit.by_player && !hit.explosive &&
                           hit.distance < kHeadShotRange && !target->alive();
    if (head_shot && !head_shot_paid_) pay_head_shot();
}

void HitZone::pay_head_shot() {
    head_shot_paid_ = true;
    if (auto* source = game_object().get_component<AudioSource>())
        source->play_one_shot(headshot_sound);
    earn_coins(engine().prefs(), kHeadShotReward);
    if (Level_Manager* tally = Level_Manager::Inatance.get()) tally->refresh_coin_label();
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
