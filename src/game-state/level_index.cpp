/*
 * Translates a level index into a mode, a position and the preference keys that belong to them.
 * Most of it is plain arithmetic on blocks of ten; only mode_chosen reads the store.
 */
#include "game-state/level_index.hpp"

#include "game-state/pref_keys.hpp"
#include "platform/prefs.hpp"

namespace vandor {

// Index 13 gives the second mode at position 3; index 20 gives nothing.
std::optional<LevelSlot> level_slot(std::int32_t level_index) {
    if (level_index < 0 || level_index >= kLevelCount) return std::nullopt;
    const GameMode mode = level_index < kLevelsPerMode ? GameMode::First : GameMode::Second;
    return LevelSlot{mode, level_index % kLevelsPerMode};
}

std::int32_t position_in_mode(std::int32_t level_index) {
    // The remainder takes the sign of the index in C++: -3 leaves -3, which the next line lifts to
    // 7.
    const std::int32_t rest = level_index % kLevelsPerMode;
    return rest < 0 ? rest + kLevelsPerMode : rest;
}

std::string_view mode_choice_key(GameMode mode) {
    return mode == GameMode::First ? pref_keys::kMission1 : pref_keys::kMission2;
}

std::string_view unlocked_count_key(GameMode mode) {
    return mode == GameMode::First ? pref_keys::kTank1 : pref_keys::kTank2;
}

bool mode_chosen(const Prefs& prefs, GameMode mode) {
    return prefs.get_int(mode_choice_key(mode)) == 1;
}

std::optional<UnlockBlock> unlock_block(std::int32_t level_index) {
    // Accepts twice the range of level_slot: 25 and 35 both give "Tank3" at position 5, while 40
    // gives nothing.
    if (level_index < 0 || level_index >= 4 * kLevelsPerMode) return std::nullopt;
    const std::int32_t position = level_index % kLevelsPerMode;
    if (level_index < kLevelsPerMode) return UnlockBlock{pref_keys::kTank1, position};
    if (level_index < 2 * kLevelsPerMode) return UnlockBlock{pref_keys::kTank2, position};
    return UnlockBlock{pref_keys::kTank3, position};
}

}  // namespace vandor
