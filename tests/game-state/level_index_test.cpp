/*
 * Checks how a flat level index is split into a block of ten and a position inside it, and how the
 * prefs decide what is open. The three index functions differ outside 0 to 19: level_slot gives
 * nothing, unlock_block goes on to 39, and position_in_mode accepts any index.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game-state/level_index.hpp"
#include "platform/prefs.hpp"

namespace vandor {
namespace {

TEST(LevelIndex, SlotsCoverTwentyLevelsInTwoModes) {
    const struct {
        std::int32_t index;
        bool valid;
        GameMode mode;
        std::int32_t position;
    } cases[] = {
        {-1, false, GameMode::First, 0}, {0, true, GameMode::First, 0},
        {9, true, GameMode::First, 9},   {10, true, GameMode::Second, 0},
        {19, true, GameMode::Second, 9}, {20, false, GameMode::First, 0},
    };
    for (const auto& c : cases) {
        const auto slot = level_slot(c.index);
        ASSERT_EQ(slot.has_value(), c.valid) << c.index;
        // Rows without a slot end here; their mode and position are only fillers.
        if (!slot) continue;
        EXPECT_EQ(slot->mode, c.mode) << c.index;
        EXPECT_EQ(slot->position, c.position) << c.index;
    }
}

TEST(LevelIndex, PositionInModeIsAlwaysATableEntry) {
    // Negative indices wrap upwards, so the result stays within 0 to 9. The smallest integer
    // leaves a remainder of -8 in C++, and adding 10 gives 2.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},  {4, 4},  {13, 3},  {19, 9},
        {27, 7}, {-1, 9}, {-10, 0}, {std::numeric_limits<std::int32_t>::min(), 2},
    };
    for (const auto& [index, position] : cases)
        EXPECT_EQ(position_in_mode(index), position) << index;
}

TEST(LevelIndex, UnlockBlocksShareTank3AboveTheTwoModes) {
    // Indices 20 to 39 read one count, and the position restarts at 30, so 20 and 30 both give
    // Tank3 at position 0.
    const struct {
        std::int32_t index;
        const char* key;  // null: no block
        std::int32_t position;
    } cases[] = {
        {-1, nullptr, 0}, {0, "Tank1", 0},  {9, "Tank1", 9},  {10, "Tank2", 0}, {19, "Tank2", 9},
        {20, "Tank3", 0}, {29, "Tank3", 9}, {30, "Tank3", 0}, {39, "Tank3", 9}, {40, nullptr, 0},
    };
    for (const auto& c : cases) {
        const auto block = unlock_block(c.index);
        ASSERT_EQ(block.has_value(), c.key != nullptr) << c.index;
        if (!block) continue;
        EXPECT_EQ(block->count_key, c.key) << c.index;
        EXPECT_EQ(block->position, c.position) << c.index;
    }
}

TEST(LevelIndex, ModesAreChosenOnlyByAStoredOneAndIndependently) {
    auto prefs = Prefs::in_memory();
    EXPECT_FALSE(mode_chosen(*prefs, GameMode::First));
    EXPECT_FALSE(mode_chosen(*prefs, GameMode::Second));
    // Only a stored 1 counts as chosen; a 2 reads the same as an absent key.
    prefs->set_int("Mission1", 2);
    EXPECT_FALSE(mode_chosen(*prefs, GameMode::First));
    prefs->set_int("Mission1", 1);
    prefs->set_int("Mission2", 1);
    EXPECT_TRUE(mode_chosen(*prefs, GameMode::First));
    EXPECT_TRUE(mode_chosen(*prefs, GameMode::Second));
    EXPECT_EQ(unlocked_count_key(GameMode::First), "Tank1");
    EXPECT_EQ(unlocked_count_key(GameMode::Second), "Tank2");
}

// A count of 10 opens positions 0 to 9, and a count of 0 opens none.
TEST(LevelIndex, APositionIsUnlockedBelowTheCount) {
    EXPECT_FALSE(level_unlocked(0, 0));
    EXPECT_TRUE(level_unlocked(0, 1));
    EXPECT_FALSE(level_unlocked(1, 1));
    EXPECT_TRUE(level_unlocked(9, 10));
}

}  // namespace
}  // namespace vandor
