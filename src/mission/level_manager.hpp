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
    // The kill tally of the loaded gameplay scene, set when it starts.
    inline static Ref<Level_Manager> Inatance{"Level_Manager.Inatance"};

    // Per-level scenery roots; the entry at `remainder` is activated on waking.
    std::vector<ObjectRef> ActiveLevels;
    TextRef textStatment;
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
    // The death handling's report of a ragdoll kill.
    void countKillEnemies();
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
