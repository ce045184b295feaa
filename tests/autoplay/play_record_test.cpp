/*
 * Pins the text of the bot's play report, one line per level and one closing summary, and the rule
 * for when a run counts as won. Records are filled by hand and compared with whole strings, so a
 * changed width, sign or rounding fails here.
 */
#include <gtest/gtest.h>

#include "autoplay/play_record.hpp"

namespace vandor {
namespace {

TEST(PlayRecord, ALevelLineShowsIndexResultKillsCoinsAndTimes) {
    LevelRecord won;
    won.index = 3;
    won.result = LevelRecord::Result::Won;
    won.kills = 5;
    won.coins = 250;
    won.game_seconds = 42.25;
    won.wall_seconds = 0.614;
    // No tries or cutscene note appears while those fields keep their defaults. The tie 42.25
    // comes out as 42.2, not 42.3.
    EXPECT_EQ(format_level_line(won),
              "level  3  won    kills  5  coins  +250  game   42.2 s  wall  0.61 s");

    LevelRecord lost = won;
    lost.index = 17;
    lost.result = LevelRecord::Result::Lost;
    lost.tries = 3;
    lost.coins = 0;
    lost.watched_cutscene = true;
    EXPECT_EQ(format_level_line(lost),
              "level 17  lost   kills  5  coins    +0  game   42.2 s  wall  0.61 s  (3 tries)  "
              "watched the cutscene");
}

// Every asked level must be won; one not played (locked, or never reached) counts against it.
TEST(PlayRecord, TheSummaryAddsUpTheLevelsAndIsAWinOnlyIfAllAskedWereWon) {
    RunSummary summary;
    summary.asked = 3;
    LevelRecord record;
    record.result = LevelRecord::Result::Won;
    record.kills = 4;
    record.coins = 200;
    summary.levels = {record, record};
    summary.reward_coins = 500;
    summary.bought_weapon = 1;
    summary.game_seconds = 300;
    summary.wall_seconds = 10;
    // The daily reward stays out of the level coins: 200 + 200 gives +400, with +500 beside it.
    EXPECT_EQ(format_summary(summary),
              "won 2 of 3 levels: 8 kills, +400 coins, daily reward +500, bought weapon 1; "
              "300.0 s of game time in 10.00 s (30.0 game seconds per wall second)");
    EXPECT_FALSE(summary.all_won());
    summary.levels.push_back(record);
    EXPECT_TRUE(summary.all_won());
    // Three records for three asked levels are not enough; each must be Won.
    summary.levels.back().result = LevelRecord::Result::Locked;
    EXPECT_FALSE(summary.all_won());
}

}  // namespace
}  // namespace vandor
