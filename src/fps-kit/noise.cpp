/*
 * Tells the active enemies near a loud sound where it came from.
 */
#include "fps-kit/noise.hpp"

#include <glm/geometric.hpp>

#include "fps-kit/enemy_controller.hpp"
#include "platform/engine.hpp"
#include "platform/reflection.hpp"

namespace vandor {

void make_noise(Engine& engine, const Vec3& position, float radius) {
    const ClassInfo* type = TypeRegistry::global().find<EnemyController>();
    if (!type) return;
    for (Component* c : engine.components_of(*type)) {
        if (!c->is_active_and_enabled()) continue;
        auto* enemy = static_cast<EnemyController*>(c);
        // Straight-line distance, with the edge included; walls between the two make no
        // difference.
        if (glm::distance(enemy->transform().position(), position) <= radius) enemy->hear(position);
    }
}

}  // namespace vandor
