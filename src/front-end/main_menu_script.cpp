/*
 * Brings the menu up in three stages: waking prepares the clock and the coin label, enabling runs
 * the daily reward check, and starting shows adverts and reports the visit. After that the code
 * only reacts to the operations registered at the end, which scenes call by name. Coins live in
 * the prefs, and the label is rewritten from them on waking and after a reward.
 */
#include "front-end/main_menu_script.hpp"

#include "front-end/check_daily_reward.hpp"
#include "front-end/menu_effects.hpp"
#include "game-state/coin_protocol.hpp"
#include "game-state/pref_keys.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "services/advert_moments.hpp"
#include "services/custom_analytics.hpp"

namespace vandor {

void MainMenu_Script::awake() {
    instance = this;
    engine().clock().set_time_scale(1.0f);
    Prefs& prefs = engine().prefs();
    // The repair comes before load_coins, which is given the same prefs, so a stored -5 is already
    // 0 when the balance is loaded.
    if (prefs.get_int(pref_keys::kCoins) < 1) prefs.set_int(pref_keys::kCoins, 0);
    load_coins(prefs);
    show_coins(*coinsText);
}

void MainMenu_Script::on_enable() {
    GameObject& panel = *dailyRewardPanel;
    auto* reward = panel.get_component<Check_Daily_Reward>();
    if (!reward)
        throw EngineError("MainMenu_Script.dailyRewardPanel: object \"" + panel.path() +
                          "\" has no Check_Daily_Reward component");
    // The check runs before the static flag is read. The panel is only switched on here: with no
    // reward available it keeps whatever active state it had.
    reward->checkreward();
    if (Check_Daily_Reward::DailyRewardAvailable) panel.set_active(true);
}

void MainMenu_Script::start() {
    engine().clock().set_time_scale(1.0f);
    show_adverts_for(AdvertMoment::MainMenuStarted);
    if (network_reachable(engine())) CustomAnalytics::MainMenu("MainMenu");
    // Set again after the advert call, so the menu runs at normal speed whatever that call did to
    // the scale.
    engine().clock().set_time_scale(1.0f);
}

void MainMenu_Script::Play() {
    play_once(*this, buttonSound);
    // The index is neither wrapped nor checked here, so the menu needs a scene after it in the
    // build order: from index 0 this loads 1.
    engine().scenes().load(engine().scenes().active_index() + 1);
}

void MainMenu_Script::Continue() {
    // Play already makes the button sound, so adding one here would play it twice.
    Play();
}

void MainMenu_Script::privacyPolicy() {
    play_once(*this, buttonSound);
    open_build_address(engine(), "privacyPolicyAddress");
}

void MainMenu_Script::FeedBack() {
    play_once(*this, buttonSound);
    open_build_address(engine(), "storePageAddress");
}

void MainMenu_Script::moreapps() {
    play_once(*this, buttonSound);
    open_build_address(engine(), "moreAppsAddress");
}

void MainMenu_Script::Exit() {
    show_adverts_for(AdvertMoment::ExitDialogOpened);
    play_once(*this, buttonSound);
    dialogexit->set_active(true);
}

void MainMenu_Script::ButtonYes() {
    play_once(*this, buttonSound);
    engine().device().request_quit();
}

void MainMenu_Script::ButtonNo() {
    // The dialog is hidden before the advert moment is announced, the reverse of Exit, which
    // announces first and opens the dialog last.
    play_once(*this, buttonSound);
    dialogexit->set_active(false);
    show_adverts_for(AdvertMoment::ExitDialogClosed);
}

void MainMenu_Script::dailyRewardAddCoins(std::int32_t coins) {
    // The label uses the sum handed back by the add, not the working copy, which would still hold
    // the old balance.
    const std::int32_t total = add_to_stored_coins(engine().prefs(), coins);
    coinsText->text = coins_text(total);
}

void register_main_menu_script() {
    TypeRegistry::global()
        .component<MainMenu_Script>("MainMenu_Script")
        .field("dailyRewardPanel", &MainMenu_Script::dailyRewardPanel)
        .field("dialogexit", &MainMenu_Script::dialogexit)
        .field("buttonSound", &MainMenu_Script::buttonSound)
        .field("coinsText", &MainMenu_Script::coinsText)
        .static_field("coinsMainMenu", &coins_working_copy)
        .static_field("instance", &MainMenu_Script::instance)
        .op("Play", &MainMenu_Script::Play)
        .op("Continue", &MainMenu_Script::Continue)
        .op("privacyPolicy", &MainMenu_Script::privacyPolicy)
        .op("FeedBack", &MainMenu_Script::FeedBack)
        .op("moreapps", &MainMenu_Script::moreapps)
        .op("Exit", &MainMenu_Script::Exit)
        .op("ButtonYes", &MainMenu_Script::ButtonYes)
        .op("ButtonNo", &MainMenu_Script::ButtonNo)
        .op("dailyRewardAddCoins", &MainMenu_Script::dailyRewardAddCoins)
        .reset([] {
            // Both values are static and outlive the menu object, so a reset has to clear them
            // explicitly or they would carry over.
            coins_working_copy = 0;
            MainMenu_Script::instance.reset();
        });
}

}  // namespace vandor
