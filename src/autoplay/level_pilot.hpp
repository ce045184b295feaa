#pragma once

#include <memory>
#include <optional>

#include "autoplay/finger.hpp"
#include "autoplay/gunner.hpp"

namespace vandor {

class Engine;

// The bot in one visit of the gameplay scene: on a level with a cutscene it watches the story
// for a while or skips it, on one without it plays at once; it taps the play control, resumes a
// pause it did not ask for, closes the commercial break, and once play has been tapped fights with
// its Gunner, until a result dialog shows.
class LevelPilot {
  public:
    enum class Outcome { Playing, Won, Lost };

    // Longest the bot watches a cutscene before it skips it, in seconds of game time.
    static constexpr double kWatchSeconds = 6.0;

    // With `watch_cutscene` it lets the story play (up to kWatchSeconds); otherwise it skips it
    // as soon as the skip control shows. It fights with `senses`.
    LevelPilot(Engine& engine, bool watch_cutscene, std::unique_ptr<BotSenses> senses)
        : engine_(engine),
          finger_(engine),
          gunner_(engine, std::move(senses)),
          watch_(watch_cutscene) {}

    // Looks at the screen and acts for the coming frame.
    Outcome step();
    // The cutscene ended by itself while the bot watched, or it was skipped.
    bool watched() const { return watched_; }
    bool skipped() const { return skipped_; }

  private:
    Engine& engine_;
    Finger finger_;
    Gunner gunner_;
    bool watch_;
    std::optional<double> skip_seen_at_;
    bool watched_ = false;
    bool skipped_ = false;
    bool play_tapped_ = false;
};

}  // namespace vandor
