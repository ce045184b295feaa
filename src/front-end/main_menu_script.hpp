#pragma once

#include <cstdint>

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// The main menu: shows the coin balance, opens the daily reward panel when a reward is due, and
// offers play, the web pages (privacy policy, feedback, more apps) and exit behind a confirmation
// dialog, and pays the daily reward. Scenes see the coin wallet's working copy
// (game-state/coin_protocol.hpp) as its static coinsMainMenu.
class MainMenu_Script : public Component {
  public:
    // The main menu of the loaded menu scene, set when it wakes; the daily reward pays through it.
    inline static Ref<MainMenu_Script> instance{"MainMenu_Script.instance"};

    // Carries the Check_Daily_Reward panel component.
    ObjectRef dailyRewardPanel;
    ObjectRef dialogexit;
    AudioClipRef buttonSound;
    TextRef coinsText;

    // Load the build position after this one (the weapon shop).
    void Play();
    void Continue();
    // Open the build's web addresses while the network is reachable.
    void privacyPolicy();
    void FeedBack();
    void moreapps();
    // Opens the exit dialog behind the large banner and an interstitial.
    void Exit();
    // The exit dialog's buttons: quit, or close the dialog (no banner stays shown).
    void ButtonYes();
    void ButtonNo();
    // Adds `coins` to the stored "Coins" and shows the sum; the working copy keeps its value until
    // the next scene that shows coins loads it.
    void dailyRewardAddCoins(std::int32_t coins);

  protected:
    // Publishes the instance and loads the balance, first repairing one below 1 to 0.
    void awake() override;
    // Asks the daily reward panel for today's reward and opens it when one is due.
    void on_enable() override;
    void start() override;
};

void register_main_menu_script();

}  // namespace vandor
