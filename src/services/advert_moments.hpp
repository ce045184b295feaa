#pragma once

namespace vandor {

// The points of the flow at which the menus, the session controller and the dialogs change the
// adverts. Menus carry the bottom banner, play the top banner, dialogs and waiting screens the
// large banner; interstitials come when a menu scene starts and when a dialog opens.
enum class AdvertMoment {
    MainMenuStarted,        // MainMenu_Script starts: interstitial, bottom banner
    ExitDialogOpened,       // MainMenu_Script.Exit: large banner, interstitial
    ExitDialogClosed,       // MainMenu_Script.ButtonNo: banners hidden only
    LevelSelectionStarted,  // Levels_Selection starts: bottom banner, interstitial
    LevelChosen,            // Levels_Selection.Levels: large banner
    WeaponShopStarted,      // Gun_Selection starts: bottom banner, interstitial
    IntroEnded,             // Game_Manager.StartGameAfterIntro: large banner
    PlayStarted,            // Game_Manager.StartGame: top banner
    DialogOpened,           // Game_Dialog success, failure or pause: large banner, interstitial
    PlayResumed,            // Game_Dialog.Dia_Resume: top banner
};

// Through CorvelAdsManager.Instance: hides the large and then the small banners, then makes the
// moment's calls in order (the interstitial's result is ignored). Throws an EngineError when no
// facade lives, which the frame's guard logs.
void show_adverts_for(AdvertMoment moment);

}  // namespace vandor
