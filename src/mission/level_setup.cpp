/*
 * Switches objects on and off for the current level index when the component wakes. An index
 * without an entry is reported and leaves the objects as they were saved, while the separate value
 * check measures a given list against kLevelCount.
 */
#include "mission/level_setup.hpp"

#include <string>

#include "game-state/global_script.hpp"
#include "game-state/level_index.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"
#include "platform/scene_switches.hpp"
#include "platform/value_check.hpp"

namespace vandor {

void LevelSetup::awake() {
    const std::int32_t index = Global_Script::CurrLevelIndex;
    // The sign is tested before the cast, since -1 as a size_t would turn into a huge number. With
    // 20 entries, 19 passes and 20 is reported.
    if (index < 0 || static_cast<std::size_t>(index) >= Levels.size()) {
        report_scene_problem(*this, "Levels[" + std::to_string(index) + "]",
                             "no such entry (the list has " + std::to_string(Levels.size()) +
                                 "); the scene plays as it was saved");
        return;
    }
    const LevelLayout& layout = Levels[static_cast<std::size_t>(index)];
    for (const ObjectRef& object : layout.Enable) set_optional_active(object, true);
    // Runs second, so an object named in both lists ends up inactive.
    for (const ObjectRef& object : layout.Disable) set_optional_active(object, false);
}

void LevelSetup::check_scene_values(const ValueCheck& check) {
    // A gameplay scene whose levels come one per file gives no list of its own.
    if (check.given("Levels"))
        check.entries("Levels", Levels.size(), static_cast<std::size_t>(kLevelCount),
                      "level index");
}

void register_level_setup() {
    TypeRegistry& types = TypeRegistry::global();
    types.record<LevelLayout>("LevelLayout")
        .field("Enable", &LevelLayout::Enable)
        .field("Disable", &LevelLayout::Disable);
    types.component<LevelSetup>("LevelSetup")
        .field("Levels", &LevelSetup::Levels)
        .value_check(&LevelSetup::check_scene_values);
}

}  // namespace vandor
