#include "autoplay/hud_reading.hpp"

#include <limits>

#include "fps-kit/damage_arcs.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/player_controller.hpp"
#include "fps-kit/player_damage.hpp"
#include "mission/levels_handler.hpp"
#include "mission/objective_trigger.hpp"
#include "platform/component_lookup.hpp"

namespace vandor {

namespace {

// A Secure or Rescue objective is marked on its zone: the open one nearest the player.
std::optional<Vec3> zone_marker(const Engine& engine) {
    const PlayerController* player = PlayerController::live(engine);
    if (!player) return std::nullopt;
    const Vec3 at = player->transform().position();
    std::optional<Vec3> nearest;
    float nearest_distance = std::numeric_limits<float>::max();
    for (const ObjectiveTrigger* zone : live_components<ObjectiveTrigger>(engine)) {
        if (zone->reached()) continue;
        const Vec3 where = zone->transform().position();
        if (const float d = glm::length(where - at); d < nearest_distance) {
            nearest_distance = d;
            nearest = where;
        }
    }
    return nearest;
}

// The boss the level announces: the last enemy of its first objective, while that objective
// lasts.
EnemyDamage* announced_boss(LevelsHandler& sequencer) {
    const Level* level = sequencer.level();
    const Objective* first = sequencer.objective(0);
    if (!level || !level->Boss || !first || sequencer.Progress != 0 ||
        first->AssociatedObjects.empty())
        return nullptr;
    const AssociatedObject& boss = first->AssociatedObjects.back();
    GameObject* body = boss.Instanced.get() ? boss.Instanced.get() : boss.AObject.get();
    EnemyDamage* enemy = body ? body->get_component_in_children<EnemyDamage>() : nullptr;
    return enemy && enemy->alive() && body->active_in_hierarchy() ? enemy : nullptr;
}

}  // namespace

HudReading read_hud(const Engine& engine) {
    HudReading hud;
    if (LevelsHandler* sequencer = LevelsHandler::instance.get()) {
        const Objective* current = sequencer->objective(sequencer->Progress);
        if (current && current->type != ObjectiveTypes::Kill) hud.marker = zone_marker(engine);
        if (EnemyDamage* boss = announced_boss(*sequencer)) hud.marked.push_back(boss);
    }
    if (const auto* hurt = first_active_component<PlayerDamage>(engine))
        if (const DamageArcs* arcs = hurt->damage_arcs.get())
            hud.damage_bearing = arcs->newest_bearing();
    return hud;
}

}  // namespace vandor
