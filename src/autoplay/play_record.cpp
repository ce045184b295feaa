/*
 * Turns the figures of a run into report text: a padded line for each level, and a summary that
 * adds up kills and coins over the records without changing them.
 */
#include "autoplay/play_record.hpp"

#include <cstdio>

namespace vandor {

namespace {

const char* result_word(LevelRecord::Result result) {
    switch (result) {
        case LevelRecord::Result::Won:
            return "won";
        case LevelRecord::Result::Lost:
            return "lost";
        case LevelRecord::Result::Locked:
            return "locked";
    }
    return "?";
}

}  // namespace

std::string format_level_line(const LevelRecord& r) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "level %2d  %-6s kills %2d  coins %+5d  game %6.1f s  wall %5.2f s", r.index,
                  result_word(r.result), r.kills, r.coins, r.game_seconds, r.wall_seconds);
    std::string text = line;
    if (r.tries > 1) text += "  (" + std::to_string(r.tries) + " tries)";
    if (r.watched_cutscene) text += "  watched the cutscene";
    return text;
}

int RunSummary::won() const {
    int count = 0;
    // The comparison adds 1 for a won level and 0 for a lost or locked one.
    for (const LevelRecord& r : levels) count += r.result == LevelRecord::Result::Won;
    return count;
}

std::string format_summary(const RunSummary& s) {
    int kills = 0, coins = 0;
    for (const LevelRecord& r : s.levels) {
        kills += r.kills;
        coins += r.coins;
    }
    // The total is the levels asked for, not the records kept, so levels without a record still
    // count as not won. A negative number brings its own minus, so the plus is added only from
    // zero up: 250 gives +250, -40 stays -40.
    std::string text = "won " + std::to_string(s.won()) + " of " + std::to_string(s.asked) +
                       (s.asked == 1 ? " level: " : " levels: ") + std::to_string(kills) +
                       " kills, " + (coins >= 0 ? "+" : "") + std::to_string(coins) + " coins";
    if (s.reward_coins) text += ", daily reward +" + std::to_string(s.reward_coins);
    if (s.bought_weapon) text += ", bought weapon " + std::to_string(*s.bought_weapon);
    char times[120];
    // With no wall time measured the rate is 0.0, which avoids a division by zero.
    const double rate = s.wall_seconds > 0 ? s.game_seconds / s.wall_seconds : 0.0;
    std::snprintf(times, sizeof times,
                  "; %.1f s of game time in %.2f s (%.1f game seconds per wall second)",
                  s.game_seconds, s.wall_seconds, rate);
    return text + times;
}

}  // namespace vandor
