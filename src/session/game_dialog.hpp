#pragma once

#include <cstdint>
#include <vector>

#include "game-state/level_index.hpp"
#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/handles.hpp"

namespace vandor {

class ValueCheck;

// The level's end and pause screens and the buttons on them: the success dialog, which records
// the win and unlocks the next level, the failure and time-up dialogs, the pause dialog, the
// commercial-break panel, and the restart, main-menu and next buttons with the scene loads behind
// them. When it wakes it shows the in-level entries of the owned weapons and the mode's objects.
// The first success or failure dialog of a scene is its result; later requests only repeat the
// steps before the guard (diaCalled).
class Game_Dialog : public Component {
  public:
    // Behind every dialog the level goes on at a tenth of its speed.
    static constexpr float kDialogTimeScale = 0.1f;
    static constexpr float kPlayTimeScale = 1.0f;

    // Entry i is the in-level entry of weapon i; shown on waking when the weapon is owned.
    std::vector<ObjectRef> weaponLists;
    // Entry 0 is shown for mode 1 levels (0 to 9), entry 1 for mode 2 levels (10 to 19).
    std::vector<ObjectRef> plans;
    // The dialogs of the loaded gameplay scene, set when it wakes.
    inline static Ref<Game_Dialog> instance{"Game_Dialog.instance"};
    // The player chose to rate the game in this scene.
    inline static bool rateUsFlag = false;
    ObjectRef successPanel;
    // The failure dialog, also used for time-up.
    ObjectRef failedPanel;
    ObjectRef pausedPanel;
    // On-screen game controls the dialogs hide; may be unassigned.
    ObjectRef GameControls;
    ObjectRef commercialpanel;
    // A result dialog (success or failure) has opened in this scene.
    inline static bool isGameOver = false;
    ObjectRef PauseBtn;
    // Touch controls, switched by the session controller; may be unassigned.
    ObjectRef mobileControls;
    // The cutscene's skip control, switched by the cutscene.
    ObjectRef skipbtn;
    AudioClipRef lvlComplete;
    AudioClipRef lvlFail;
    AudioClipRef buttonSound;
    // Play-time overlay canvas, switched by the session controller and the cutscene.
    ObjectRef RccCanvas;
    ObjectRef weaponsSwitchPanel;
    // A success or failure dialog has opened in this scene.
    bool diaCalled = false;

    // Hides the pause button and the game controls.
    void ClearUI();
    // Shows the pause button, as offer_pause does.
    void ShowUI();
    // Pause is offered only while play runs. From the moment the level's end is under way (the
    // player's death, a success or failure requested, a result dialog open) the pause button
    // stays hidden in this scene, so neither a click nor its key opens the pause dialog over a
    // result; while a kill camera holds the view it waits (hold_pause), and comes back after.
    void end_play();
    void hold_pause(bool held);
    // Shows the pause button unless play has ended or is held.
    void offer_pause();
    // Scene-control hooks that do nothing.
    void PlayGame();
    void HideBanner();
    void ShowAdd();
    void Dia_CommercialBreak();
    // Records the win (unlocking the next level of the block when the highest unlocked one was
    // won) and opens the success dialog behind the large banner and an interstitial.
    void Dia_Success();
    // Opens the failure dialog and moves the failure counter "onfail". Every request repeats the
    // adverts, the failure events and the music stop, even once the dialog is open.
    void Dia_Failed();
    void Dia_Paused();
    // Closes the pause dialog (the session controller has already set the time scale to 1).
    void Dia_Resume();
    // The time-up screen: the failure dialog without a guard, sound, adverts or events.
    void Dia_TimesUp();
    void Btn_Main();
    // Restart bookkeeping; the session controller loads the scene.
    void Btn_Restart();
    // Advances the level index and replays the gameplay scene with it; after index 18 the index
    // goes back to 0 and the level selection loads.
    void Btn_Next();
    void Btn_Resume();
    // Reloads the gameplay scene and starts play on this scene's session controller at once.
    void resetLevel();
    void weaponSwitch();
    void closePanel();

    // weaponLists has one entry per weapon of the game.
    void check_scene_values(const ValueCheck& check);

  protected:
    void awake() override;
    void start() override;

  private:
    void show_owned_weapons();
    void show_mode_objects();
    // With b the first index of the won level's block: when the stored count equals
    // index - b + 1 it becomes index - b + 2.
    void raise_unlocked_count(const UnlockBlock& block);
    void set_time_scale(float scale);
    bool pause_offered() const { return !play_over_ && pause_holds_ == 0; }
    // A result dialog opens: play is over, and a pause dialog it opens over goes.
    void result_opens();

    bool play_over_ = false;
    int pause_holds_ = 0;
};

void register_game_dialog();

}  // namespace vandor
