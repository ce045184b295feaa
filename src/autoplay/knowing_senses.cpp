/*
 * Answers straight from the scene's live components and stores no result between calls, so each
 * answer follows the scene as it stands.
 */
#include "autoplay/knowing_senses.hpp"

#include <limits>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/player_controller.hpp"
#include "mission/objective_trigger.hpp"
#include "platform/component_lookup.hpp"
#include "platform/engine.hpp"

namespace vandor {

std::vector<EnemyDamage*> KnowingSenses::known_enemies() {
    return EnemyDamage::live_enemies(engine_);
}

bool KnowingSenses::sees(EnemyDamage& enemy) {
    const PlayerController* player = PlayerController::live(engine_);
    // Without a live player nothing counts as seen.
    return player && in_line_of_sight(engine_, player->eye_position(), enemy, aim_point(enemy));
}

std::optional<Heading> KnowingSenses::heading(const PlayerController& player) {
    const Vec3 eye = player.eye_position();
    const ObjectiveTrigger* nearest = nullptr;
    float nearest_distance = std::numeric_limits<float>::max();
    for (const ObjectiveTrigger* zone : live_components<ObjectiveTrigger>(engine_)) {
        // Skipping reached zones moves the goal on to the next nearest one.
        if (zone->reached()) continue;
        const float d = glm::length(zone->transform().position() - eye);
        if (d < nearest_distance) {
            nearest_distance = d;
            nearest = zone;
        }
    }
    // With no open zone left, Gunner walks towards its unseen target instead, or ends its step
    // early if it has none.
    if (!nearest) return std::nullopt;
    return Heading{nearest->transform().position(), true};
}

}  // namespace vandor
