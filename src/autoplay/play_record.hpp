#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vandor {

// What the bot did on one level, as its report line shows it.
struct LevelRecord {
    enum class Result { Won, Lost, Locked };

    int index = 0;
    Result result = Result::Lost;
    int tries = 1;
    int kills = 0;
    int coins = 0;            // earned on the level (its last try)
    double game_seconds = 0;  // of the last try, from the scene's start to its result dialog
    double wall_seconds = 0;  // all tries
    bool watched_cutscene = false;
};

// "level  3  won    kills  5  coins +250  game  42.3 s  wall 0.61 s", with the tries when there
// were more than one and "watched the cutscene" when it played to its end.
std::string format_level_line(const LevelRecord& record);

// The whole run: the levels asked for and how each went.
struct RunSummary {
    int asked = 0;
    std::vector<LevelRecord> levels;
    int reward_coins = 0;
    std::optional<int> bought_weapon;
    double game_seconds = 0;
    double wall_seconds = 0;

    int won() const;
    bool all_won() const { return won() == asked; }
};

// "won 20 of 20 levels: 95 kills, +4750 coins, daily reward +500, bought weapon 1; 1234.5 s of
// game time in 45.2 s (27.3 game seconds per wall second)".
std::string format_summary(const RunSummary& summary);

}  // namespace vandor
