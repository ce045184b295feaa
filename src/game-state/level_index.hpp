#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vandor {

class Prefs;

// One level index covers both modes: 0 to 9 are the ten levels of mode 1, 10 to 19 those of
// mode 2. The mode is chosen in the level selection and recorded in "Mission1" / "Mission2".
inline constexpr std::int32_t kLevelsPerMode = 10;
inline constexpr std::int32_t kLevelCount = 2 * kLevelsPerMode;

enum class GameMode { First, Second };

struct LevelSlot {
    GameMode mode;
    std::int32_t position;  // 0 to 9 inside the mode
};

// The mode and position of a level index; empty outside 0 to 19.
std::optional<LevelSlot> level_slot(std::int32_t level_index);

// The index modulo 10, kept in 0 to 9 for any index (negative ones included), so that it can
// always pick an entry of a ten-entry table.
std::int32_t position_in_mode(std::int32_t level_index);

// "Mission1" / "Mission2": 1 while that mode is the chosen one.
std::string_view mode_choice_key(GameMode mode);
// "Tank1" / "Tank2": the mode's unlocked-level count.
std::string_view unlocked_count_key(GameMode mode);

// True when the stored choice key of `mode` is 1. The two modes are tested independently, so
// both or neither may be chosen.
bool mode_chosen(const Prefs& prefs, GameMode mode);

// A level at `position` of a mode is playable when the position is below the mode's count.
inline bool level_unlocked(std::int32_t position, std::int32_t unlocked_count) {
    return position < unlocked_count;
}

// The block of ten indices whose unlocked-level count a won level raises: "Tank1" for 0 to 9,
// "Tank2" for 10 to 19, and "Tank3" for both 20 to 29 and 30 to 39, which no mode uses.
struct UnlockBlock {
    std::string_view count_key;
    std::int32_t position;  // 0 to 9 inside the block
};
// Empty outside 0 to 39.
std::optional<UnlockBlock> unlock_block(std::int32_t level_index);

}  // namespace vandor
