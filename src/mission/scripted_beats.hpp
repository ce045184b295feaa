#pragma once

#include <array>
#include <cstdint>

namespace vandor {

// A fixed beat of one level, run by the objective sequencer when Progress has just reached
// `progress`. Object k is the AObject of entry k of the level's first objective.
struct ScriptedBeat {
    static constexpr std::int32_t kAnyProgress = -1;
    static constexpr std::int32_t kNoObject = -1;
    static constexpr double kProgressSeconds = 3.0;

    std::int32_t level;
    std::int32_t progress;
    bool log_current = false;       // "Current " followed by Progress
    bool log_progress_one = false;  // "Current Progress 1"
    // Objects of the level's first objective to deactivate.
    std::array<std::int32_t, 2> hide{kNoObject, kNoObject};
    bool then_progress = false;  // Progressed again after kProgressSeconds
};

inline constexpr ScriptedBeat kScriptedBeats[] = {
    {.level = 0, .progress = ScriptedBeat::kAnyProgress, .log_current = true},
    {.level = 0, .progress = 1, .log_progress_one = true},
    {.level = 1, .progress = 1, .log_progress_one = true},
    {.level = 2, .progress = 3, .then_progress = true},
    {.level = 10, .progress = ScriptedBeat::kAnyProgress, .log_current = true},
    {.level = 10, .progress = 1, .log_progress_one = true},
    {.level = 11, .progress = 2, .hide = {1, ScriptedBeat::kNoObject}, .then_progress = true},
    {.level = 12, .progress = 2, .hide = {1, ScriptedBeat::kNoObject}, .then_progress = true},
    {.level = 13, .progress = 2, .hide = {2, 3}},
    {.level = 14, .progress = 2, .hide = {1, ScriptedBeat::kNoObject}},
};

}  // namespace vandor
