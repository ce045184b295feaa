#pragma once

#include <cstdint>

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/handles.hpp"

namespace vandor {

class Routine;

// Runs one visit to the gameplay scene from the outside: freezes the level behind the play
// control once the scene has settled, starts play when it is tapped, turns the pause, resume,
// restart, main-menu and next taps into dialog calls and scene loads, delays the success and
// failure dialogs that the level asks for, keeps the commercial-break panel and the rate prompt's
// turn, and marks in the store that the application quit during a level.
class Game_Manager : public Component {
  public:
    // Waiting for the play control the level stands still; in play it runs at full speed.
    static constexpr float kWaitingTimeScale = 0.0f;
    static constexpr float kPlayTimeScale = 1.0f;
    // Game time from the controller's start until the level waits for the play control.
    static constexpr double kSettleSeconds = 0.5;
    // Game time before a success asked for by a scene control, and before the alternating
    // advert counter (or the rate prompt's turn) moves.
    static constexpr float kControlSuccessSeconds = 5.0f;
    static constexpr double kAltAddsSeconds = 5.0;

    // The controller of the loaded gameplay scene, set when it wakes.
    inline static Ref<Game_Manager> instance{"Game_Manager.instance"};

    // The play control shown while the level waits to start; it hides itself when tapped.
    ObjectRef PlayButton;
    ObjectRef AttemptImage;
    // The commercial-break panel.
    ObjectRef CAdd;
    AudioClipRef buttonSound;
    bool GamePlayed = false;
    // How often ShowAltAdds has run in this scene.
    std::int32_t addcall = 0;
    // The touch controls come back with closeCAdds only while this object is active.
    ObjectRef obj1;
    // A restart is under way.
    bool restart = false;
    // The success dialog's continue button.
    ObjectRef ContinueBtn;

    // The level has settled: large banner, play control and pause button, time scale 0.
    void StartGameAfterIntro();
    // Play starts: top banner, level-start events, button sound, time scale 1 and the kill
    // tally's fixed target. Leaves the play control to hide itself.
    void StartGame();
    void StartTheGamePlay();
    void HideAttempts();
    void closeCAdds();
    void ShowAltAdds();
    // Hides the controls and, 5 s of game time later, raises the advert counter or, at its turns,
    // gives the rate prompt its turn (which leaves the counter where it is).
    void ShowAltAddsAfter();
    void OnSuccessRate();
    void OnRated();
    void OnLater();
    // The failure dialog `time` seconds of game time from now.
    void OnFailAfter(float time);
    void OnFail();
    // The success dialog `time` seconds of game time from now; the pause button goes at once.
    void OnSuccessAfter(float time);
    // A scene control's success, 5 s of game time from now; NoNext also hides the continue
    // button.
    void OnSuccessAfter(bool NoNext);
    void OnSuccess();
    void OnTapPause();
    void OnTapResume();
    // Reloads the level once, however often it is tapped.
    void OnTapRestart();
    void OnTapMain();
    void OnTapNext();

  protected:
    void awake() override;
    void start() override;
    void on_application_quit() override;

  private:
    Routine settle_then_wait_for_play();
};

void register_game_manager();

}  // namespace vandor
