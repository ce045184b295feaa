/*
 * Takes one visit to the gameplay scene from settling to its result. The level stands still after
 * a short settling wait until StartGame sets the clock running and tells the installed listener.
 * Taps and results then go to the scene's Game_Dialog, with clock changes and most scene loads
 * made here around those calls. Delayed steps are handed to invoke as method names in strings, so
 * a renamed method needs its string changed too.
 */
#include "session/game_manager.hpp"

#include <string>

#include "game-state/coin_protocol.hpp"
#include "game-state/global_script.hpp"
#include "game-state/pref_keys.hpp"
#include "game-state/scene_table.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/routine.hpp"
#include "platform/scene_switches.hpp"
#include "services/custom_analytics.hpp"
#include "services/fire_base_custom_analytics.hpp"
#include "session/game_dialog.hpp"
#include "session/play_start_listener.hpp"
#include "session/service_calls.hpp"

namespace vandor {

namespace {

// The scene's Game_Dialog has to wake before this is called; there is no fallback when none is
// set.
Game_Dialog& dialogs() {
    return *Game_Dialog::instance;
}

}  // namespace

void Game_Manager::awake() {
    restart = false;
    addcall = 0;
    instance = this;
}

void Game_Manager::start() {
    start_routine(settle_then_wait_for_play());
}

Routine Game_Manager::settle_then_wait_for_play() {
    co_await wait_seconds(kSettleSeconds);
    StartGameAfterIntro();
}

void Game_Manager::StartGameAfterIntro() {
    show_adverts(*this, AdvertMoment::IntroEnded);
    Game_Dialog& d = dialogs();
    set_required_active(d, "RccCanvas", d.RccCanvas, false);
    set_required_active(*this, "PlayButton", PlayButton, true);
    d.offer_pause();
    // Game time stands still from here, so waits counted in it do not advance until the scale is
    // raised again.
    engine().clock().set_time_scale(kWaitingTimeScale);
}

void Game_Manager::StartGame() {
    show_adverts(*this, AdvertMoment::PlayStarted);
    send_milestones(*this, [] {
        CustomAnalytics::LevelStarted(Global_Script::CurrLevelIndex);
        FireBaseCustomAnalytics::logLevelStarted(std::to_string(Global_Script::CurrLevelIndex));
    });
    play_once(*this, "buttonSound", buttonSound);
    StartTheGamePlay();
    Game_Dialog& d = dialogs();
    set_required_active(d, "RccCanvas", d.RccCanvas, true);
    // Told last, so the listener finds time running and the overlay canvas on. With none
    // installed, play starts all the same.
    if (PlayStartListener* level = InstalledPlayStartListener::get()) level->play_started();
}

void Game_Manager::StartTheGamePlay() {
    engine().clock().set_time_scale(kPlayTimeScale);
    dialogs().ShowUI();
    GamePlayed = true;
}

void Game_Manager::HideAttempts() {
    set_required_active(*this, "AttemptImage", AttemptImage, false);
}

void Game_Manager::closeCAdds() {
    Game_Dialog& d = dialogs();
    // The object may be unassigned, and an inactive parent also counts as inactive; in both cases
    // the touch controls stay as they are.
    if (GameObject* o = obj1.get(); o && o->active_in_hierarchy())
        set_optional_active(d.mobileControls, true);
    set_required_active(*this, "CAdd", CAdd, false);
    d.offer_pause();
    engine().clock().set_time_scale(kPlayTimeScale);
}

void Game_Manager::ShowAltAdds() {
    // Saturates, so the counter stays at the largest value instead of overflowing.
    addcall = saturating_add(addcall, 1);
}

void Game_Manager::ShowAltAddsAfter() {
    Game_Dialog& d = dialogs();
    set_optional_active(d.mobileControls, false);
    set_required_active(d, "PauseBtn", d.PauseBtn, false);

    const Prefs& prefs = engine().prefs();
    const std::int32_t postponed = prefs.get_int(pref_keys::kRateSeen);
    const bool rated = prefs.get_int(pref_keys::kRated) == 1;
    const char* chosen = "ShowAltAdds";
    // With addcall 2, one postponement and no rating, OnSuccessRate is chosen; it leaves addcall
    // at 2, so the next call chooses it again. After a second postponement or a rating,
    // ShowAltAdds is chosen and addcall becomes 3. The turn at 5 has the same limit, since "<= 1"
    // and "< 2" agree for integers.
    if (addcall == 2) {
        if (postponed < 2 && !rated) {
            engine().log().line("rateShow");
            chosen = "OnSuccessRate";
        }
    } else if (addcall == 5 && postponed <= 1 && !rated) {
        chosen = "OnSuccessRate";
    }
    invoke(chosen, kAltAddsSeconds);
}

void Game_Manager::OnSuccessRate() {}

void Game_Manager::OnRated() {
    Game_Dialog::rateUsFlag = true;
    engine().prefs().set_int(pref_keys::kRated, 1);
}

void Game_Manager::OnLater() {
    Prefs& prefs = engine().prefs();
    // The first postponement (0 to 1) still leaves the prompt its turns; the second (1 to 2) ends
    // them in ShowAltAddsAfter.
    prefs.set_int(pref_keys::kRateSeen, saturating_add(prefs.get_int(pref_keys::kRateSeen), 1));
}

void Game_Manager::OnFailAfter(float time) {
    // Play ends now and not when the dialog opens, so the pause dialog cannot be opened during the
    // delay.
    dialogs().end_play();
    invoke("OnFail", time);
}

void Game_Manager::OnFail() {
    dialogs().Dia_Failed();
}

void Game_Manager::OnSuccessAfter(float time) {
    dialogs().end_play();
    invoke("OnSuccess", time);
}

// The argument's type picks the overload: 2.0f is a delay, true a scene control's success. A plain
// int or double converts equally well to both, so such a call does not compile.
void Game_Manager::OnSuccessAfter(bool NoNext) {
    if (NoNext) set_required_active(*this, "ContinueBtn", ContinueBtn, false);
    Game_Dialog& d = dialogs();
    set_optional_active(d.mobileControls, false);
    d.end_play();
    invoke("OnSuccess", kControlSuccessSeconds);
}

void Game_Manager::OnSuccess() {
    dialogs().Dia_Success();
}

void Game_Manager::OnTapPause() {
    Game_Dialog& d = dialogs();
    d.ClearUI();
    engine().clock().set_time_scale(kWaitingTimeScale);
    d.Dia_Paused();
}

void Game_Manager::OnTapResume() {
    engine().clock().set_time_scale(kPlayTimeScale);
    dialogs().Dia_Resume();
}

void Game_Manager::OnTapRestart() {
    // The scene can still take taps while the asynchronous load runs; the flag keeps a second one
    // from starting another load.
    if (restart) return;
    restart = true;
    // A restart from the pause dialog finds the clock at 0, where the settling wait of the
    // reloaded scene would never end.
    engine().clock().set_time_scale(kPlayTimeScale);
    dialogs().Btn_Restart();
    engine().scenes().load_async(engine().scenes().active_name());
}

void Game_Manager::OnTapMain() {
    dialogs().Btn_Main();
    engine().scenes().load(scene_table::kMainMenuScene);
}

void Game_Manager::OnTapNext() {
    dialogs().Btn_Next();
    engine().clock().set_time_scale(kPlayTimeScale);
}

void Game_Manager::on_application_quit() {
    engine().prefs().set_int(pref_keys::kInventoryStoredToLoad, 1);
}

void register_game_manager() {
    using Self = Game_Manager;
    // Scenes and play scripts use these strings, not the C++ names: StartGameAfterIntro is
    // registered as "StratGameAfterIntro". OnSuccessAfter is listed twice, and each cast selects
    // one overload.
    TypeRegistry::global()
        .component<Self>("Game_Manager")
        .static_field("instance", &Self::instance)
        .reset([] { Self::instance.reset(); })
        .field("PlayButton", &Self::PlayButton)
        .field("AttemptImage", &Self::AttemptImage)
        .field("CAdd", &Self::CAdd)
        .field("buttonSound", &Self::buttonSound)
        .field("GamePlayed", &Self::GamePlayed)
        .field("addcall", &Self::addcall)
        .field("obj1", &Self::obj1)
        .field("restart", &Self::restart)
        .field("ContinueBtn", &Self::ContinueBtn)
        .op("StratGameAfterIntro", &Self::StartGameAfterIntro)
        .op("StartGame", &Self::StartGame)
        .op("StartTheGamePlay", &Self::StartTheGamePlay)
        .op("HideAttempts", &Self::HideAttempts)
        .op("closeCAdds", &Self::closeCAdds)
        .op("ShowAltAdds", &Self::ShowAltAdds)
        .op("ShowAltAddsAfter", &Self::ShowAltAddsAfter)
        .op("OnSuccessRate", &Self::OnSuccessRate)
        .op("OnRated", &Self::OnRated)
        .op("OnLater", &Self::OnLater)
        .op("OnFailAfter", &Self::OnFailAfter)
        .op("OnFail", &Self::OnFail)
        .op("OnSuccessAfter", static_cast<void (Self::*)(float)>(&Self::OnSuccessAfter))
        .op("OnSuccessAfter", static_cast<void (Self::*)(bool)>(&Self::OnSuccessAfter))
        .op("OnSuccess", &Self::OnSuccess)
        .op("OnTapPause", &Self::OnTapPause)
        .op("OnTapResume", &Self::OnTapResume)
        .op("OnTapRestart", &Self::OnTapRestart)
        .op("OnTapMain", &Self::OnTapMain)
        .op("OnTapNext", &Self::OnTapNext);
}

}  // namespace vandor
