#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// The kill tally: holds the level's kill target and kill count and shows them, with the coin
// balance, on the play screen. The target is provisional from the first frame (a copy of the
// sequencer's enemy count then) and fixed by levelStart() when play starts.
class Level_Manager : public Component {
  public:
    // Game time between the kill that reaches the target and the success dialog.
    static constexpr float kSuccessDelaySeconds = 3.0f;
    // The statements of showStatement by level range, letter for letter (the third ends in two
    // blanks).
    static constexpr const char* kStatementLevels0To4 =
        "Perform stunts and park your car in the truck trailer with open doors.";
    static constexpr const char* kStatementLevels5To9 =
        "Perform 360 degree flips from flip ramp and park car in the truck trailer.";
    static constexpr const char* kStatementLevels10To14 =
        "Race Along the truck trailer and do change you lane by crossing under the truck trailer "
        "when it is in the air.Avoid Hitting with drums .  ";

    // The kill tally of the loaded gameplay scene, set when it starts.
    inline static Ref<Level_Manager> instance{"Level_Manager.Inatance"};

    // Per-level scenery roots; the entry at `remainder` is activated on waking.
    std::vector<ObjectRef> ActiveLevels;
    TextRef textStatement;
    // Kill display: kills / target.
    TextRef texttarget;
    // Coin balance display.
    TextRef coinsCount;
    AudioClipRef clip;
    // The object tagged "cutscene", found on starting; none when the level has no cutscene.
    ObjectRef cutsceneobj;
    // A scene value choosing the ActiveLevels entry; never derived from the level index.
    std::int32_t remainder = 0;
    std::int32_t totalenemies = 0;
    std::int32_t killEnemies = 0;
    // The target is to be copied from the sequencer on the next frame.
    bool totalcheck = false;

    // Play starts: the target becomes the sequencer's current enemy count, shown against the
    // kills so far.
    void levelStart();
    // The death handling's report of a ragdoll kill: counts it, shows kills / target, asks the
    // session controller for the success dialog 3 s of game time later once the target is
    // reached (again for every kill after it), and pays 50 coins.
    void countKillEnemies();
    // The skip control: ends the cutscene on cutsceneobj.
    void skipall();
    // Plays `clip` once on this object's audio source.
    void playSound();
    // Writes the fixed statement of the range of `currentLevel` (0 to 14) into textStatement;
    // other values leave it unchanged.
    void showStatement(std::int32_t currentLevel);
    // Shows the coin balance's working copy on the coin label (after a head-shot bonus).
    void refresh_coin_label();

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    void show_kills();
};

void register_level_manager();

}  // namespace vandor
