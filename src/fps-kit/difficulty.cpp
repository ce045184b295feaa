/*
 * Turns the stored difficulty choice into the factors that apply to the enemies. in_force looks up
 * the choice and the scene's table on each call and falls back to neutral factors when no entry
 * fits. check_scene_values reports unusable entries and overwrites them in place, so that code
 * reading the table after it needs no range checks of its own.
 */
#include "fps-kit/difficulty.hpp"

#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/value_check.hpp"

namespace vandor {

namespace {
// More enemies than this firing at once is no limit a player would notice.
constexpr int kMostShootersAtOnce = 100;
}  // namespace

int DifficultyTable::chosen(const Engine& engine) {
    return DesktopSettings(engine.prefs()).get(DesktopSetting::Difficulty);
}

// The reference may point into a table's vector, so use it at once rather than keep it: changing
// that vector or removing the table would leave it dangling.
const DifficultyLevel& DifficultyTable::in_force(const Engine& engine) {
    // Static, because a reference to it is returned.
    static const DifficultyLevel kAsTuned;
    const ClassInfo* type = TypeRegistry::global().find<DifficultyTable>();
    if (!type) return kAsTuned;
    // A negative choice would become a huge index here, fail the size test below and end in the
    // neutral factors.
    const auto index = static_cast<std::size_t>(chosen(engine));
    for (Component* c : engine.components_of(*type)) {
        const auto& table = static_cast<const DifficultyTable&>(*c);
        // A table too short for the choice is passed over, and a later one may still supply the
        // entry.
        if (index < table.levels.size()) return table.levels[index];
    }
    return kAsTuned;
}

void DifficultyTable::check_scene_values(const ValueCheck& check) {
    check.entries("levels", levels.size(), kLevelCount, "difficulty (Easy, Normal, Hard)");
    const DifficultyLevel as_tuned;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        DifficultyLevel& level = levels[i];
        const std::string at = "levels[" + std::to_string(i) + "].";
        // Pairs each factor's name with a pointer into the level, so the loop can write the
        // fallback back.
        for (auto [field, value, fallback] : {
                 std::tuple{"accuracy", &level.accuracy, as_tuned.accuracy},
                 {"damage", &level.damage, as_tuned.damage},
                 {"reaction_time", &level.reaction_time, as_tuned.reaction_time},
                 {"sight_range", &level.sight_range, as_tuned.sight_range},
             }) {
            // Asking for "above 0" rather than rejecting "0 or less" also catches NaN, which fails
            // every comparison.
            if (*value > 0.0f) continue;
            check.problem(at + field, "is " + ValueCheck::shown(*value) +
                                          "; a factor must be above 0 (1 leaves the enemies as "
                                          "tuned), so 1 is used");
            *value = fallback;
        }
        // Both ends are allowed: 0 and 100 stay, while -1 and 101 become 0, which lifts the limit.
        if (level.shooters_at_once < 0 || level.shooters_at_once > kMostShootersAtOnce) {
            check.problem(at + "shooters_at_once", "is " + std::to_string(level.shooters_at_once) +
                                                       "; it must be 0 (any number) to " +
                                                       std::to_string(kMostShootersAtOnce) +
                                                       ", so 0 is used");
            level.shooters_at_once = 0;
        }
    }
}

void register_difficulty_table() {
    TypeRegistry& types = TypeRegistry::global();
    types.record<DifficultyLevel>("DifficultyLevel")
        .field("accuracy", &DifficultyLevel::accuracy)
        .field("damage", &DifficultyLevel::damage)
        .field("reaction_time", &DifficultyLevel::reaction_time)
        .field("sight_range", &DifficultyLevel::sight_range)
        .field("health_regeneration", &DifficultyLevel::health_regeneration)
        .field("shooters_at_once", &DifficultyLevel::shooters_at_once);
    types.component<DifficultyTable>("DifficultyTable")
        .field("levels", &DifficultyTable::levels)
        .value_check(&DifficultyTable::check_scene_values);
}

}  // namespace vandor
