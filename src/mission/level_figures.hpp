#pragma once

#include <cstdint>
#include <string>

#include "platform/component.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// The level's figures for the result dialogs: counted kills, head shots, accuracy (the player's
// shots that struck an enemy, of all the shots fired), the game time from the scene's start (the
// time the level timer has used up: it holds behind the play control and runs at a tenth behind
// a pause), the coins earned in the level and the difficulty played. It counts as the level goes
// and, when a result dialog opens (Game_Dialog.isGameOver), shows `card` with the figures, once:
// they stand as they were when the level was decided. Unassigned texts are skipped.
class LevelFigures : public Component {
  public:
    inline static Ref<LevelFigures> instance{"LevelFigures.instance"};

    ObjectRef card;
    TextRef kills_text;
    TextRef head_shots_text;
    TextRef accuracy_text;
    TextRef time_text;
    TextRef coins_text;
    TextRef difficulty_text;

    void count_kill() { kills_ += 1; }
    void count_head_shot() { head_shots_ += 1; }

    int kills() const { return kills_; }
    int head_shots() const { return head_shots_; }
    double seconds_in_play() const { return seconds_in_play_; }
    bool shown() const { return shown_; }

    // "1:05" for 65.4 seconds; whole minutes and two-digit seconds.
    static std::string clock_text(double seconds);
    // "6 / 10 (60%)" for 6 hits of 10 shots; "no shots" for none.
    static std::string accuracy_line(int hits, int shots);

  protected:
    void awake() override;
    void start() override;
    // After the frame's delayed calls, so the card shows in the frame its dialog opens.
    void late_update() override;

  private:
    void show();

    int kills_ = 0;
    int head_shots_ = 0;
    double seconds_in_play_ = 0.0;
    std::int32_t coins_at_start_ = 0;
    bool shown_ = false;
};

void register_level_figures();

}  // namespace vandor
