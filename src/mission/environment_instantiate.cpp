/*
 * Creates the scenery for the chosen mode once, at start. The stored mode choices decide which
 * template and placement pairs go to place, which checks both before creating anything.
 */
#include "mission/environment_instantiate.hpp"

#include "game-state/level_index.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

void environment_instantiate::start() {
    if (mode_chosen(engine().prefs(), GameMode::First))
        place(Environment1, "Environment1", env1, "env1");
    // A separate test, not an else: with both choices stored as 1 both sceneries are created, and
    // with neither none is.
    if (mode_chosen(engine().prefs(), GameMode::Second))
        place(Environment2, "Environment2", env2, "env2");
}

// The field names serve only the problem reports. The scenery is checked first, so when both are
// missing only the scenery is reported.
void environment_instantiate::place(const TemplateRef& scenery, const char* scenery_field,
                                    const ObjectRef& placement, const char* placement_field) {
    if (!scenery)
        return report_scene_problem(*this, scenery_field, "not set; no scenery is placed");
    const GameObject* at = placement.get();
    if (!at) return report_scene_problem(*this, placement_field, "not set; no scenery is placed");
    // Takes just the position and rotation of the placement; its scale is not passed on.
    engine().instantiate(scenery, at->transform().position(), at->transform().rotation());
}

void register_environment_instantiate() {
    TypeRegistry::global()
        .component<environment_instantiate>("environment_instantiat")
        .field("env1", &environment_instantiate::env1)
        .field("env2", &environment_instantiate::env2)
        .field("Environment1", &environment_instantiate::Environment1)
        .field("Environment2", &environment_instantiate::Environment2);
}

}  // namespace vandor
