#include "mission/level_table_check.hpp"

#include <string>

#include "game-state/level_index.hpp"
#include "mission/scripted_beats.hpp"
#include "platform/value_check.hpp"

namespace vandor {

namespace {

// "1 entry", "3 entries".
std::string count_of(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string level_field(std::size_t level) {
    return "AllObjectives[" + std::to_string(level) + "]";
}

std::string objective_field(std::size_t level, std::size_t objective) {
    return level_field(level) + ".All[" + std::to_string(objective) + "]";
}

std::string entry_field(std::size_t level, std::size_t objective, std::size_t entry) {
    return objective_field(level, objective) + ".AsociatedObjects[" + std::to_string(entry) + "]";
}

void check_first_objective(std::size_t level, GameMode mode, const Objective& first,
                           const ValueCheck& check) {
    if (first.type != ObjectiveTypes::Kill) {
        check.problem(objective_field(level, 0) + ".type",
                      "the first objective is not a Kill objective, so the kill target (its "
                      "enemy count) is 0 and the first counted kill wins the level");
        return;
    }
    if (first.AsociatedObjects.empty())
        check.problem(objective_field(level, 0) + ".AsociatedObjects",
                      "empty: the kill target is the first objective's enemy count, 0 here, so "
                      "the first counted kill wins the level");
    if (mode != GameMode::First) return;
    for (std::size_t k = 0; k < first.AsociatedObjects.size(); ++k) {
        const AssociatedObject& entry = first.AsociatedObjects[k];
        if (!entry.Template)
            check.problem(entry_field(level, 0, k) + ".Template",
                          "missing: in mode 1 every entry of the first objective is placed from "
                          "its template, one after each ragdoll death");
        else if (!entry.AObject)
            check.problem(entry_field(level, 0, k) + ".AObject",
                          "missing: the entry's template is placed at this marker");
    }
}

void check_objectives(std::size_t level, GameMode mode, const Level& data,
                      const ValueCheck& check) {
    for (std::size_t j = 0; j < data.All.size(); ++j) {
        const Objective& objective = data.All[j];
        if (j > 0 && mode == GameMode::First && objective.type == ObjectiveTypes::Kill)
            check.problem(objective_field(level, j) + ".type",
                          "a Kill objective after the first never completes in mode 1: every "
                          "ragdoll death puts Progress back to the first objective");
        if (objective.SwitchPlayer && !objective.PositionRef)
            check.problem(objective_field(level, j) + ".PositionRef",
                          "missing: the objective moves the player (SwitchPlayer) to this "
                          "position");
    }
}

void check_beats(std::size_t level, const Level& data, const ValueCheck& check) {
    for (const ScriptedBeat& beat : kScriptedBeats) {
        if (static_cast<std::size_t>(beat.level) != level) continue;
        if (beat.progress != ScriptedBeat::kAnyProgress &&
            data.All.size() < static_cast<std::size_t>(beat.progress))
            check.problem(level_field(level) + ".All",
                          "level " + std::to_string(level) + " has " +
                              count_of(data.All.size(), "objective", "objectives") +
                              ", so Progress never reaches " + std::to_string(beat.progress) +
                              ", where its scripted beat acts; it needs at least " +
                              std::to_string(beat.progress));
        const auto& entries = data.All.front().AsociatedObjects;
        for (const std::int32_t k : beat.hide) {
            if (k == ScriptedBeat::kNoObject) continue;
            const auto at = static_cast<std::size_t>(k);
            if (at >= entries.size())
                check.problem(objective_field(level, 0) + ".AsociatedObjects",
                              "has " + count_of(entries.size(), "entry", "entries") +
                                  "; the scripted beat of level " + std::to_string(level) +
                                  " deactivates object " + std::to_string(k) + ", which needs " +
                                  std::to_string(k + 1));
            else if (entries[at].Template)
                check.problem(entry_field(level, 0, at) + ".Template",
                              "the scripted beat of level " + std::to_string(level) +
                                  " deactivates this entry's AObject, which is only the marker "
                                  "of a placed template: give the entry no template, so that "
                                  "AObject is the object itself");
        }
    }
}

}  // namespace

void check_level_table(const std::vector<Level>& levels, const ValueCheck& check) {
    if (levels.size() != static_cast<std::size_t>(kLevelCount))
        check.problem("AllObjectives",
                      "has " + std::to_string(levels.size()) + " levels; the game plays " +
                          std::to_string(kLevelCount) + " (0 to 9 mode 1, 10 to 19 mode 2)");
    for (std::size_t i = 0; i < levels.size() && i < static_cast<std::size_t>(kLevelCount); ++i) {
        const Level& data = levels[i];
        if (data.All.empty()) {
            check.problem(level_field(i) + ".All",
                          "empty: every level needs at least one objective");
            continue;
        }
        const GameMode mode = level_slot(static_cast<std::int32_t>(i))->mode;
        check_first_objective(i, mode, data.All.front(), check);
        check_objectives(i, mode, data, check);
        check_beats(i, data, check);
    }
}

}  // namespace vandor
