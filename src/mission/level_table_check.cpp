/*
 * Checks level data against the rules the objective sequencer plays by and reports breaches
 * through ValueCheck under the path of the field concerned. For each level the entry counts are
 * cut down first, then an empty objective list ends the checks, and the remaining rules run with
 * the mode that the level index selects. Those later checks see the lists after the cut and rely
 * on at least one objective being there. Only the cut changes data; the rest just reports.
 */
#include "mission/level_table_check.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

#include "game-state/level_index.hpp"
#include "platform/value_check.hpp"

namespace vandor {

namespace {

// "1 entry", "3 entries".
std::string count_of(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Builds the path of one objective below the level's own field name: "AllObjectives[3]" and
// objective 1 give "AllObjectives[3].All[1]".
std::string objective_field(const std::string& level, std::size_t objective) {
    return level + ".All[" + std::to_string(objective) + "]";
}

// Extends objective_field down to one entry. The spelling AsociatedObjects belongs to the reported
// path and differs from the C++ member AssociatedObjects, as it does in
// LevelsHandler::entry_field.
std::string entry_field(const std::string& level, std::size_t objective, std::size_t entry) {
    return objective_field(level, objective) + ".AsociatedObjects[" + std::to_string(entry) + "]";
}

void check_first_objective(const std::string& level, GameMode mode, const Objective& first,
                           const ValueCheck& check) {
    if (first.type != ObjectiveTypes::Kill) {
        check.problem(objective_field(level, 0) + ".type",
                      "the first objective is not a Kill objective, so the kill target (its "
                      "enemy count) is 0 and the first counted kill wins the level");
        return;
    }
    if (first.AssociatedObjects.empty())
        check.problem(objective_field(level, 0) + ".AsociatedObjects",
                      "empty: the kill target is the first objective's enemy count, 0 here, so "
                      "the first counted kill wins the level");
    // Mode 2 accepts entries without a template, because LevelsHandler::place then activates
    // AObject itself.
    if (mode != GameMode::First) return;
    for (std::size_t k = 0; k < first.AssociatedObjects.size(); ++k) {
        const AssociatedObject& entry = first.AssociatedObjects[k];
        // An entry gets at most one report here: the marker is asked for only once there is a
        // template to place at it.
        if (!entry.Template)
            check.problem(entry_field(level, 0, k) + ".Template",
                          "missing: in mode 1 every entry of the first objective is placed from "
                          "its template, one after each ragdoll death");
        else if (!entry.AObject)
            check.problem(entry_field(level, 0, k) + ".AObject",
                          "missing: the entry's template is placed at this marker");
    }
}

void check_objectives(const std::string& level, GameMode mode, const Level& data,
                      const ValueCheck& check) {
    for (std::size_t j = 0; j < data.All.size(); ++j) {
        const Objective& objective = data.All[j];
        // The first objective is exempt, since check_first_objective demands that it is a Kill
        // objective.
        if (j > 0 && mode == GameMode::First && objective.type == ObjectiveTypes::Kill)
            check.problem(objective_field(level, j) + ".type",
                          "a Kill objective after the first never completes in mode 1: every "
                          "ragdoll death puts Progress back to the first objective");
        if (objective.Text.empty())
            check.problem(objective_field(level, j) + ".Text",
                          "missing: while this objective is current the HUD has no objective "
                          "line to show the player");
        if (objective.SwitchPlayer && !objective.PositionRef)
            check.problem(objective_field(level, j) + ".PositionRef",
                          "missing: the objective moves the player (SwitchPlayer) to this "
                          "position");
    }
}

// Requires a non-empty All, because the front objective is read for each beat; check_level returns
// before this call when the list is empty.
void check_beats(std::int32_t level_index, const std::string& level, const Level& data,
                 const ValueCheck& check) {
    const std::string which = "the scripted beat of level " + std::to_string(level_index);
    for (std::size_t b = 0; b < data.Beats.size(); ++b) {
        const ScriptedBeat& beat = data.Beats[b];
        const std::string beat_field = level + ".Beats[" + std::to_string(b) + "]";
        if (beat.Progress < ScriptedBeat::kEveryStep)
            check.problem(beat_field + ".Progress",
                          "must be a Progress step (1 and up) or -1 for every step, found " +
                              std::to_string(beat.Progress));
        // Progress goes up by one per finished objective, so with N objectives it gets to N once
        // the last is done. A beat at step 3 therefore needs 3 objectives: 2 are reported, 3 pass.
        // The max keeps a negative step from becoming a huge size_t in the cast.
        if (beat.Progress != ScriptedBeat::kEveryStep &&
            data.All.size() < static_cast<std::size_t>(std::max(beat.Progress, 0)))
            check.problem(level + ".All", "level " + std::to_string(level_index) + " has " +
                                              count_of(data.All.size(), "objective", "objectives") +
                                              ", so Progress never reaches " +
                                              std::to_string(beat.Progress) +
                                              ", where its scripted beat acts; it needs at least " +
                                              std::to_string(beat.Progress));
        const auto& entries = data.All.front().AssociatedObjects;
        for (const std::int32_t k : beat.Hide) {
            if (k < 0 || static_cast<std::size_t>(k) >= entries.size()) {
                // The count needed is the position plus one, so object 4 in a list of 4 asks for
                // 5. The sum is made in 64 bits, where even the largest int32 position can't
                // overflow.
                check.problem(objective_field(level, 0) + ".AsociatedObjects",
                              "has " + count_of(entries.size(), "entry", "entries") + "; " + which +
                                  " deactivates object " + std::to_string(k) + ", which needs " +
                                  std::to_string(std::int64_t{k} + 1));
                continue;
            }
            const auto at = static_cast<std::size_t>(k);
            if (entries[at].Template)
                check.problem(entry_field(level, 0, at) + ".Template",
                              which +
                                  " deactivates this entry's AObject, which is only the marker "
                                  "of a placed template: give the entry no template, so that "
                                  "AObject is the object itself");
        }
    }
}

// Holds each objective to LevelCounts: its entries, and those placed at one marker.
void hold_counts(const std::string& level, Level& data, const ValueCheck& check) {
    for (std::size_t j = 0; j < data.All.size(); ++j) {
        std::vector<AssociatedObject>& entries = data.All[j].AssociatedObjects;
        if (entries.size() > LevelCounts::kObjectiveEntries) {
            check.problem(objective_field(level, j) + ".AsociatedObjects",
                          "has " + count_of(entries.size(), "entry", "entries") +
                              "; an objective plays with at most " +
                              std::to_string(LevelCounts::kObjectiveEntries) + ", so the first " +
                              std::to_string(LevelCounts::kObjectiveEntries) + " are used");
            // Shortened before the marker pass, so entries past the limit neither count towards a
            // marker nor show up in its report.
            entries.resize(LevelCounts::kObjectiveEntries);
        }
        // Per marker: the entries placed at it so far, and where the first one past the count
        // was.
        std::map<ObjectId, std::size_t> on_marker;
        std::map<ObjectId, std::size_t> first_left_out;
        std::vector<AssociatedObject> kept;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const AssociatedObject& entry = entries[k];
            // Only placed templates can pile up on a marker. Entries without a template, and those
            // whose marker id is 0, get 0 here and are kept without being counted.
            const ObjectId marker = entry.Template ? entry.AObject.id() : 0;
            // Counting goes on past the limit, so the report gives the full number of entries
            // sharing the marker. Entries up to the limit are kept and later ones dropped, in list
            // order.
            if (marker != 0 && ++on_marker[marker] > LevelCounts::kOnOneMarker) {
                // try_emplace leaves an existing key alone, so the position stays that of the
                // first entry left out.
                first_left_out.try_emplace(marker, k);
                continue;
            }
            kept.push_back(entry);
        }
        for (const auto& [marker, k] : first_left_out)
            check.problem(entry_field(level, j, k) + ".AObject",
                          "is the marker of " + std::to_string(on_marker[marker]) +
                              " entries, which would stand inside one another; one marker "
                              "places at most " +
                              std::to_string(LevelCounts::kOnOneMarker) +
                              ", so this entry and the later ones on it are left out");
        if (!first_left_out.empty()) entries = std::move(kept);
    }
}

}  // namespace

void check_level(std::int32_t level_index, Level& level, const std::string& field,
                 const ValueCheck& check) {
    // Must come first: the checks below index the shortened lists, so their reports and the beats'
    // object numbers apply to what will be played.
    hold_counts(field, level, check);
    if (level.All.empty()) {
        check.problem(field + ".All", "empty: every level needs at least one objective");
        return;
    }
    const auto slot = level_slot(level_index);
    // No slot means no mode to judge by, so just the counts and the empty list have been checked.
    if (!slot) return;
    check_first_objective(field, slot->mode, level.All.front(), check);
    check_objectives(field, slot->mode, level, check);
    check_beats(level_index, field, level, check);
}

void check_level_table(std::vector<Level>& levels, const ValueCheck& check) {
    if (levels.size() != static_cast<std::size_t>(kLevelCount))
        check.problem("AllObjectives",
                      "has " + std::to_string(levels.size()) + " levels; the game plays " +
                          std::to_string(kLevelCount) + " (0 to 9 mode 1, 10 to 19 mode 2)");
    // A table of the wrong length is still checked as far as it goes: 12 levels give 12 checks,
    // while a longer table stops at kLevelCount.
    for (std::size_t i = 0; i < levels.size() && i < static_cast<std::size_t>(kLevelCount); ++i)
        check_level(static_cast<std::int32_t>(i), levels[i],
                    "AllObjectives[" + std::to_string(i) + "]", check);
}

}  // namespace vandor
