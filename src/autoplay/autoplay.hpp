#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "game-state/level_index.hpp"

namespace vandor {

class ScriptHost;

// Which bot plays: the one that reads the whole scene, or one that knows only what a player is
// shown and turns and aims like one.
enum class BotKind { Knowing, Human };

struct AutoplayOptions {
    int from = 0;              // the first level index to play, 0..19
    int levels = kLevelCount;  // how many levels from there, up to the last one
    bool progress = false;     // a progress line that rewrites itself (for a terminal)
    BotKind bot = BotKind::Knowing;
    // The difficulty played, for this run only: the stored choice is put back at the end.
    std::optional<int> difficulty;
    std::uint64_t seed = 1;  // of the human bot's reactions and aim
};

// The bot plays the game from its first screen as a player would: consent, daily reward, weapon
// shop, level selection of each mode, and then the asked levels in order, retrying a lost one
// twice. Prints one line per level and a summary to `out`. Returns 0 when every asked level was
// won, 1 when one was not, 2 when the game did not start.
int run_autoplay(ScriptHost& host, const AutoplayOptions& options, std::ostream& out);

}  // namespace vandor
