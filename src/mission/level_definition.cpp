/*
 * Registers the per-level component under its scene keys and checks its values: the time limit
 * must be positive, and a definition without a "Level" entry is reported, since its default Level
 * has an empty objective list.
 */
#include "mission/level_definition.hpp"

#include "platform/reflection_builder.hpp"
#include "platform/value_check.hpp"

namespace vandor {

void LevelDefinition::check_scene_values(const ValueCheck& check) {
    check.required_positive("TimeLimit", TimeLimit, kDefaultTimeLimit);
    if (!check.given("Level")) check.problem("Level", "missing: the level has no objectives");
}

// The key "Level" maps to the member `level`; check_scene_values tests for that same key, so the
// two strings must change together.
void register_level_definition() {
    TypeRegistry::global()
        .component<LevelDefinition>("LevelDefinition")
        .field("Level", &LevelDefinition::level)
        .field("TimeLimit", &LevelDefinition::TimeLimit, {10, 3600})
        .field("Setup", &LevelDefinition::Setup)
        .value_check(&LevelDefinition::check_scene_values);
}

}  // namespace vandor
