#include "fps-kit/player_damage.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "session/game_dialog.hpp"

namespace vandor {

bool PlayerDamage::take_damage(float damage) {
    const bool was_alive = alive();
    hit_points -= damage;
    if (!was_alive || alive()) return false;
    invoke("OpenFailureDialog", kFailureDialogDelaySeconds);
    return true;
}

void PlayerDamage::OpenFailureDialog() {
    Game_Dialog::instance->Dia_Failed();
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
        .op("OpenFailureDialog", &PlayerDamage::OpenFailureDialog);
}

}  // namespace vandor
