/*
 * Carries the player from a hit to the failure dialog, and back to health when the fire stops.
 * take_damage lowers the hit points and stores two things for update: the flash time left, which
 * update runs down, and the time of the hit, which regenerate measures its delay from. Damage and
 * healing both end in show_health. The fatal hit tells the installed listener at once and
 * schedules OpenFailureDialog for the second call.
 */
#include "fps-kit/player_damage.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "fps-kit/damage_arcs.hpp"
#include "fps-kit/difficulty.hpp"
#include "fps-kit/player_death_listener.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

bool PlayerDamage::take_damage(float damage, const std::optional<Vec3>& from) {
    // Read before the subtraction, so that the hit that ends the life can be told from later ones.
    // With 10 hit points left, a hit of 25 gives max(-15, 0) = 0 and returns true; the next finds
    // was_alive false and returns false.
    const bool was_alive = alive();
    // A dead player has 0 hit points left, never fewer: the bar and the number read 0.
    hit_points = std::max(hit_points - damage, 0.0f);
    // A hit of 0 neither flashes nor restarts the regeneration delay.
    if (damage > 0.0f && was_alive) {
        flash_left_ = kFlashSeconds;
        last_hit_at_ = engine().clock().time();
        if (auto* source = game_object().get_component<AudioSource>())
            source->play_one_shot(hurt_sound);
        if (DamageArcs* arcs = damage_arcs.get(); arcs && from) arcs->show(*from);
    }
    show_health();
    if (!was_alive || alive()) return false;
    if (PlayerDeathListener* listener = InstalledPlayerDeathListener::get())
        listener->player_died();
    // Must match the op name given in register_player_damage.
    invoke("OpenFailureDialog", kFailureDialogDelaySeconds);
    return true;
}

void PlayerDamage::OpenFailureDialog() {
    if (PlayerDeathListener* listener = InstalledPlayerDeathListener::get())
        listener->failure_due();
}

void PlayerDamage::start() {
    show_health();
}

void PlayerDamage::update() {
    regenerate();
    flash_left_ =
        std::max(flash_left_ - static_cast<float>(engine().clock().unscaled_delta_time()), 0.0f);
    if (UiImage* flash = hurt_flash.get()) {
        // Fades in a straight line: with 0.2 of the 0.4 seconds left, the opacity is 0.3 * 0.2 /
        // 0.4 = 0.15.
        flash->color.a = kFlashOpacity * flash_left_ / kFlashSeconds;
        if (GameObject* o = hurt_flash.game_object(); o->active_self() != (flash_left_ > 0.0f))
            o->set_active(flash_left_ > 0.0f);
    }
}

void PlayerDamage::regenerate() {
    // Without the alive() test, healing would bring a dead player back.
    if (!alive() || hit_points >= max_hit_points) return;
    // The far-past starting value of last_hit_at_ lets a player not yet hit heal without waiting.
    if (engine().clock().time() - last_hit_at_ < regeneration_delay) return;
    if (!DifficultyTable::in_force(engine()).health_regeneration) return;
    const auto step = static_cast<float>(engine().clock().delta_time());
    hit_points = std::min(hit_points + regeneration_rate * step, max_hit_points);
    show_health();
}

void PlayerDamage::show_health() {
    if (UiImage* bar = health_bar.get())
        bar->set_fill_amount(max_hit_points > 0.0f ? hit_points / max_hit_points : 0.0f);
    // Whole hit points, rounded up, so a player with any left never reads 0.
    if (UiText* number = health_text.get())
        number->text = std::to_string(static_cast<int>(std::ceil(std::max(hit_points, 0.0f))));
}

PlayerDamage* PlayerDamage::live_player(const Engine& engine) {
    const ClassInfo* type = TypeRegistry::global().find<PlayerDamage>();
    if (!type) return nullptr;
    // Hit points are not looked at here; the first active, enabled component in the list is
    // returned.
    for (Component* c : engine.components_of(*type))
        if (c->is_active_and_enabled()) return static_cast<PlayerDamage*>(c);
    return nullptr;
}

void register_player_damage() {
    TypeRegistry::global()
        .component<PlayerDamage>("PlayerDamage")
        .field("hit_points", &PlayerDamage::hit_points, {1, 1e9})
        .field("max_hit_points", &PlayerDamage::max_hit_points, {1, 1e9})
        .field("health_bar", &PlayerDamage::health_bar)
        .field("health_text", &PlayerDamage::health_text)
        .field("hurt_flash", &PlayerDamage::hurt_flash)
        .field("hurt_sound", &PlayerDamage::hurt_sound)
        .field("damage_arcs", &PlayerDamage::damage_arcs)
        .field("regeneration_delay", &PlayerDamage::regeneration_delay)
        .field("regeneration_rate", &PlayerDamage::regeneration_rate)
        .op("OpenFailureDialog", &PlayerDamage::OpenFailureDialog);
}

}  // namespace vandor
