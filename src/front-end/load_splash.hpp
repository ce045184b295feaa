#pragma once

#include "platform/component.hpp"
#include "platform/handles.hpp"

namespace vandor {

// The splash screen: a consent notice shown on the first launch only, with a privacy-policy link,
// then the main menu 4 seconds of game time after the notice is closed or skipped.
class LoadSplash : public Component {
  public:
    static constexpr double kMainMenuDelay = 4.0;

    // The consent notice panel, visible when the splash opens.
    ObjectRef consent;

    // The notice's continue button: hides it and schedules NextScene.
    void MainMenu();
    // Opens the privacy policy while the network is reachable.
    void PrivacyPolicy();
    // Loads the main menu (build position 1).
    void NextScene();

  protected:
    // "Consent" is written when the notice is first shown, so the next launch skips it even when
    // this one ends before the tap.
    void start() override;
};

void register_load_splash();

}  // namespace vandor
