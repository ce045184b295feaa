#include "fps-kit/player_damage.hpp"

#include <algorithm>

#include "fps-kit/player_death_listener.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

bool PlayerDamage::take_damage(float damage) {
    const bool was_alive = alive();
    hit_points -= damage;
    if (damage > 0.0f && was_alive) {
        flash_left_ = kFlashSeconds;
        if (auto* source = game_object().get_component<AudioSource>())
            source->play_one_shot(hurt_sound);
    }
    show_health();
    if (!was_alive || alive()) return false;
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
    flash_left_ =
        std::max(flash_left_ - static_cast<float>(engine().clock().unscaled_delta_time()), 0.0f);
    if (UiImage* flash = hurt_flash.get()) {
        flash->color.a = kFlashOpacity * flash_left_ / kFlashSeconds;
        if (GameObject* o = hurt_flash.game_object(); o->active_self() != (flash_left_ > 0.0f))
            o->set_active(flash_left_ > 0.0f);
    }
}

void PlayerDamage::show_health() {
    if (UiImage* bar = health_bar.get())
        bar->set_fill_amount(max_hit_points > 0.0f ? hit_points / max_hit_points : 0.0f);
}

PlayerDamage* PlayerDamage::live_player(const Engine& engine) {
    const ClassInfo* type = TypeRegistry::global().find<PlayerDamage>();
    if (!type) return nullptr;
    for (Component* c : engine.components_of(*type))
        if (c->is_active_and_enabled()) return static_cast<PlayerDamage*>(c);
    return nullptr;
}

void register_player_damage() {
    TypeRegistry::global()
        .component<PlayerDamage>("PlayerDamage")
        .field("hit_points", &PlayerDamage::hit_points)
        .field("max_hit_points", &PlayerDamage::max_hit_points)
        .field("health_bar", &PlayerDamage::health_bar)
        .field("hurt_flash", &PlayerDamage::hurt_flash)
        .field("hurt_sound", &PlayerDamage::hurt_sound)
        .op("OpenFailureDialog", &PlayerDamage::OpenFailureDialog);
}

}  // namespace vandor
