/*
 * Copies the objective marker, the marked enemies and the newest damage arc into one snapshot,
 * which PlayerSenses takes afresh on each look.
 */
#include "autoplay/hud_reading.hpp"

#include "fps-kit/damage_arcs.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/player_damage.hpp"
#include "mission/objective_hud.hpp"
#include "platform/component_lookup.hpp"

namespace vandor {

HudReading read_hud(const Engine& engine) {
    const HudView objectives = hud_view(engine);
    HudReading hud;
    hud.marker = objectives.marker;
    // Null objects and those without their own EnemyDamage are left out, so no entry in the list
    // is null.
    for (GameObject* marked : objectives.marked_enemies)
        if (EnemyDamage* enemy = marked ? marked->get_component<EnemyDamage>() : nullptr)
            hud.marked.push_back(enemy);
    if (const auto* hurt = first_active_component<PlayerDamage>(engine))
        if (const DamageArcs* arcs = hurt->damage_arcs.get())
            hud.damage_bearing = arcs->newest_bearing();
    return hud;
}

}  // namespace vandor
