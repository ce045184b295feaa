/*
 * Runs the dialogs of a level: it switches panels and the pause button, sets the time scale,
 * stores progress and reports milestones and adverts. Scene controls enter through the operations
 * registered at the end, and the player's death enters through a listener that finds the current
 * dialog in the static instance. Success and failure share the latch diaCalled, so the first of
 * the two to open keeps the other from opening. Both results pass through result_opens, which ends
 * play before the panel appears. start clears these flags for the next level.
 */
#include "session/game_dialog.hpp"

#include <string>

#include "fps-kit/player_death_listener.hpp"
#include "game-state/global_script.hpp"
#include "game-state/level_index.hpp"
#include "game-state/pref_keys.hpp"
#include "game-state/scene_table.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"
#include "platform/scene_switches.hpp"
#include "platform/value_check.hpp"
#include "services/custom_analytics.hpp"
#include "services/fire_base_custom_analytics.hpp"
#include "session/game_manager.hpp"
#include "session/service_calls.hpp"

namespace vandor {

namespace {

// Level index after which next returns to the level selection instead of replaying.
constexpr std::int32_t kLastIndexReplayedByNext = 18;

// Read afresh at each call, so a milestone sent after CurrLevelIndex has changed carries the new
// index, as in Btn_Next.
std::int32_t level_index() {
    return Global_Script::CurrLevelIndex;
}

std::string level_text() {
    return std::to_string(level_index());
}

// A reference without an object counts as not shown, so callers need no check of their own.
bool shows(const ObjectRef& object) {
    const GameObject* o = object.get();
    return o && o->active_in_hierarchy();
}

// The level's music: the audio source of the object tagged "MainCamera", when there is one.
AudioSource* level_music(const Engine& engine) {
    // Either the tagged object or its audio source may be absent; callers test the result before
    // they use it.
    GameObject* camera = engine.find_with_tag("MainCamera");
    return camera ? camera->get_component<AudioSource>() : nullptr;
}

}  // namespace

// The last dialog to wake takes over instance, and the death listener then talks to that one.
void Game_Dialog::awake() {
    show_owned_weapons();
    instance = this;
    show_mode_objects();
}

// isGameOver and rateUsFlag are static and would otherwise carry over from the level before.
// Clearing diaCalled lets this level open its own result.
void Game_Dialog::start() {
    isGameOver = false;
    diaCalled = false;
    rateUsFlag = false;
    play_over_ = false;
    pause_holds_ = 0;
}

void Game_Dialog::show_owned_weapons() {
    for (std::int32_t weapon = 0; weapon < pref_keys::kWeaponCount; ++weapon) {
        // A stored 0 marks the weapon as owned; for any other value the list entry stays as the
        // scene has it.
        if (engine().prefs().get_int(pref_keys::weapon_key(weapon)) != 0) continue;
        const std::string field = "weaponLists[" + std::to_string(weapon) + "]";
        // Tested before the entry is used, and the loop goes on after a report: with three
        // entries, owned weapon 3 is reported while weapons 0 to 2 are still shown.
        if (static_cast<std::size_t>(weapon) >= weaponLists.size()) {
            report_scene_problem(*this, field,
                                 "no such entry (the list has " +
                                     std::to_string(weaponLists.size()) + "); the owned weapon " +
                                     std::to_string(weapon) + " is not shown");
            continue;
        }
        set_required_active(*this, field, weaponLists[static_cast<std::size_t>(weapon)], true);
    }
}

// Switches exactly one of the first two plans on and the other off. An index that belongs to no
// level slot leaves both as the scene has them.
void Game_Dialog::show_mode_objects() {
    const auto slot = level_slot(level_index());
    if (!slot) return;
    if (plans.size() < 2) {
        report_scene_problem(*this, "plans",
                             "needs an entry for each mode (the list has " +
                                 std::to_string(plans.size()) + "); no mode objects are switched");
        return;
    }
    const bool first = slot->mode == GameMode::First;
    set_required_active(*this, "plans[0]", plans[0], first);
    set_required_active(*this, "plans[1]", plans[1], !first);
}

void Game_Dialog::set_time_scale(float scale) {
    engine().clock().set_time_scale(scale);
}

void Game_Dialog::ClearUI() {
    set_required_active(*this, "PauseBtn", PauseBtn, false);
    set_optional_active(GameControls, false);
}

void Game_Dialog::ShowUI() {
    if (pause_offered()) set_optional_active(PauseBtn, true);
}

// The flag outlasts the hidden button: it stays set until start runs again. It is set at the
// player's death, before the failure dialog is due, and again when a result opens.
void Game_Dialog::end_play() {
    play_over_ = true;
    set_required_active(*this, "PauseBtn", PauseBtn, false);
}

// Holds are counted, so several holders can overlap: after two holds the first release takes the
// count from 2 to 1 and the button stays away, and the second takes it to 0 and may offer it
// again.
void Game_Dialog::hold_pause(bool held) {
    if (held) {
        ++pause_holds_;
        set_optional_active(PauseBtn, false);
        return;
    }
    // A release without a hold is ignored. Otherwise the count would fall below zero and the next
    // hold would be cancelled in advance.
    if (pause_holds_ == 0) return;
    // Back only into play: not over a dialog that opened meanwhile.
    if (--pause_holds_ == 0 && !shows(pausedPanel) && !shows(commercialpanel)) offer_pause();
}

void Game_Dialog::offer_pause() {
    if (pause_offered()) set_required_active(*this, "PauseBtn", PauseBtn, true);
}

// Also closes the pause dialog, so that a result opening while the game is paused does not share
// the screen with it.
void Game_Dialog::result_opens() {
    end_play();
    set_required_active(*this, "pausedPanel", pausedPanel, false);
}

// Does nothing, like the two operations below, but each name is registered for scene controls.
void Game_Dialog::PlayGame() {}

void Game_Dialog::HideBanner() {}

void Game_Dialog::ShowAdd() {}

// While commercialpanel is showing, the last release in hold_pause does not bring the pause button
// back.
void Game_Dialog::Dia_CommercialBreak() {
    ClearUI();
    set_required_active(*this, "commercialpanel", commercialpanel, true);
    rateUsFlag = false;
}

void Game_Dialog::Dia_Success() {
    Prefs& prefs = engine().prefs();
    Log& log = engine().log();
    // This store and the log lines below run at every call; only what follows the latch is limited
    // to the first.
    prefs.set_int(pref_keys::kInventoryStoredToLoad, 0);
    log.line("misionsucess");
    log.line(std::string(pref_keys::kTank2) + std::to_string(prefs.get_int(pref_keys::kTank2)));
    log.line("CurrLevelIndex" + level_text());
    // Dia_Failed sets the same latch, so a success requested after a failure stops here and
    // unlocks nothing.
    if (diaCalled) return;
    diaCalled = true;
    isGameOver = true;
    ClearUI();
    result_opens();
    play_once(*this, "lvlComplete", lvlComplete);
    set_required_active(*this, "successPanel", successPanel, true);
    show_adverts(*this, AdvertMoment::DialogOpened);
    send_milestones(*this, [] {
        CustomAnalytics::LevelComplete(level_index());
        FireBaseCustomAnalytics::logLevelCompleted(level_text());
    });

    // The won level raises its block's unlocked-level count when it was the highest unlocked
    // one. Mode 1 counts before the "levelopen" lines, the other blocks after them.
    const std::int32_t index = level_index();
    // An index outside every block gives no value, and then neither raise takes place.
    const auto block = unlock_block(index);
    const bool first_mode = block && block->count_key == pref_keys::kTank1;
    if (first_mode) raise_unlocked_count(*block);
    const std::string level_open = std::to_string(prefs.get_int(pref_keys::kLevelOpen));
    log.line("levelopen" + level_open);
    log.line("levelopenafter" + level_open);
    if (const auto slot = level_slot(index); slot && slot->mode == GameMode::Second)
        log.line("inCurrLevelIndex" + level_text());
    if (block && !first_mode) raise_unlocked_count(*block);

    set_required_active(*this, "PauseBtn", PauseBtn, false);
    set_time_scale(kDialogTimeScale);
}

// The count rises only when the won level was the last one unlocked, so replaying an earlier level
// changes nothing. At position 4 a count of 5 becomes 6, while a count of 8 stays.
void Game_Dialog::raise_unlocked_count(const UnlockBlock& block) {
    Prefs& prefs = engine().prefs();
    if (prefs.get_int(block.count_key) == block.position + 1)
        prefs.set_int(block.count_key, block.position + 2);
}

void Game_Dialog::Dia_Failed() {
    // Stands before the latch, so the music stops even when the failure itself has already been
    // handled.
    if (AudioSource* music = level_music(engine())) music->stop();
    // A level fails once: a later request (the time running out behind the dialog of a death)
    // would raise a second interstitial over the dialog, which takes the player's next click,
    // and report the failure twice.
    if (diaCalled) return;
    // Set before adverts and milestones go out, so that a second request arriving during them
    // would already be turned away.
    diaCalled = true;
    show_adverts(*this, AdvertMoment::DialogOpened);
    send_milestones(*this, [] {
        CustomAnalytics::LevelFail(level_index());
        FireBaseCustomAnalytics::logLevelFailed(level_text());
    });
    isGameOver = true;
    play_once(*this, "lvlFail", lvlFail);
    set_optional_active(GameControls, false);
    ClearUI();
    result_opens();
    set_required_active(*this, "failedPanel", failedPanel, true);
    Prefs& prefs = engine().prefs();
    // Counts failures in a cycle of five: 0 to 3 go up by one, and 4 or anything larger returns to
    // 0.
    const std::int32_t failures = prefs.get_int(pref_keys::kOnfail);
    prefs.set_int(pref_keys::kOnfail, failures >= 4 ? 0 : failures + 1);
    set_required_active(*this, "PauseBtn", PauseBtn, false);
    set_time_scale(kDialogTimeScale);
}

// Has no latch, as a level may be paused many times. play_over_ is left alone, since a pause does
// not end play.
void Game_Dialog::Dia_Paused() {
    show_adverts(*this, AdvertMoment::DialogOpened);
    send_milestones(*this, [] {
        CustomAnalytics::LevelPause(level_index());
        FireBaseCustomAnalytics::logLevelPaused(level_text());
    });
    play_once(*this, "buttonSound", buttonSound);
    set_time_scale(kDialogTimeScale);
    set_optional_active(GameControls, false);
    set_required_active(*this, "pausedPanel", pausedPanel, true);
    ClearUI();
}

// This method shows the advert and deals with pausedPanel; the play time scale and the music come
// back through Btn_Resume.
void Game_Dialog::Dia_Resume() {
    play_once(*this, "buttonSound", buttonSound);
    show_adverts(*this, AdvertMoment::PlayResumed);
    send_milestones(*this, [] { CustomAnalytics::LevelResume(level_index()); });
    ShowUI();
    offer_pause();
    if (GameControls.get()) set_required_active(*this, "pausedPanel", pausedPanel, false);
}

// Opens failedPanel without the advert, milestones, sound and failure count of Dia_Failed.
// Routines started on this component are stopped first, so none of them goes on behind the panel.
void Game_Dialog::Dia_TimesUp() {
    engine().prefs().set_int(pref_keys::kInventoryStoredToLoad, 0);
    stop_all_routines();
    set_time_scale(kDialogTimeScale);
    set_optional_active(GameControls, false);
    set_required_active(*this, "PauseBtn", PauseBtn, false);
    ClearUI();
    result_opens();
    set_required_active(*this, "failedPanel", failedPanel, true);
}

void Game_Dialog::Btn_Main() {
    play_once(*this, "buttonSound", buttonSound);
}

// Only prepares the restart: no scene is loaded here. The time scale belongs to the engine's
// clock, not to this dialog, so the value set by a dialog has to be undone explicitly.
void Game_Dialog::Btn_Restart() {
    send_milestones(*this, [] { CustomAnalytics::Restart(level_index()); });
    engine().prefs().set_int(pref_keys::kInventoryStoredToLoad, 0);
    play_once(*this, "buttonSound", buttonSound);
    set_time_scale(kPlayTimeScale);
}

void Game_Dialog::Btn_Next() {
    engine().log().line("Next Press");
    play_once(*this, "buttonSound", buttonSound);
    // Compared before it is stored, so that no index can overflow on its way back to 0.
    if (level_index() < kLastIndexReplayedByNext) {
        // Stored before the load is requested, because the dialog of the reloaded scene reads the
        // index when it wakes to choose its mode objects. Index 17 becomes 18 and reloads the
        // active scene; 18 goes back to 0 and opens the level selection.
        Global_Script::CurrLevelIndex = level_index() + 1;
        engine().scenes().load(engine().scenes().active_index());
    } else {
        Global_Script::CurrLevelIndex = 0;
        engine().scenes().load(scene_table::kLevelSelectionScene);
    }
    // Sent after the change, so it names the level being entered: "Next_Level18" when leaving 17,
    // "Next_Level0" when leaving 18.
    send_milestones(*this, [] { CustomAnalytics::NextLevel(level_index()); });
}

void Game_Dialog::Btn_Resume() {
    send_milestones(*this, [] { CustomAnalytics::LevelResume(level_index()); });
    engine().log().line("btn_resue");
    play_once(*this, "buttonSound", buttonSound);
    // Goes through offer_pause rather than switching the button on directly, so pause_offered
    // still has the last word.
    offer_pause();
    set_time_scale(kPlayTimeScale);
    if (AudioSource* music = level_music(engine())) music->play();
}

void Game_Dialog::resetLevel() {
    engine().log().line("Restet");
    engine().scenes().load(scene_table::kGameplayScene);
    Game_Manager::instance->StartGame();
}

void Game_Dialog::weaponSwitch() {
    set_required_active(*this, "weaponsSwitchPanel", weaponsSwitchPanel, true);
}

void Game_Dialog::closePanel() {
    set_required_active(*this, "weaponsSwitchPanel", weaponsSwitchPanel, false);
}

// Expects the same number of entries as show_owned_weapons walks through, so both must keep using
// kWeaponCount.
void Game_Dialog::check_scene_values(const ValueCheck& check) {
    check.entries("weaponLists", weaponLists.size(),
                  static_cast<std::size_t>(pref_keys::kWeaponCount), "weapon");
}

namespace {

// The player's death opens the failure dialog of the loaded scene.
class FailureOnPlayerDeath final : public PlayerDeathListener {
  public:
    // A death comes in two steps: this one ends play and takes the pause button away, and
    // failure_due later opens the dialog. Without a dialog in the scene this step does nothing.
    void player_died() override {
        if (Game_Dialog* dialogs = Game_Dialog::instance.get()) dialogs->end_play();
    }
    void failure_due() override { Game_Dialog::instance->Dia_Failed(); }
};

}  // namespace

void register_game_dialog() {
    // Static, so that the listener outlives this call. It keeps no dialog of its own but looks up
    // instance each time, and therefore follows scene changes.
    static FailureOnPlayerDeath on_player_death;
    InstalledPlayerDeathListener::install(on_player_death);
    TypeRegistry::global()
        .component<Game_Dialog>("Game_Dialog")
        .static_field("instance", &Game_Dialog::instance)
        .static_field("rateUsFlag", &Game_Dialog::rateUsFlag)
        .static_field("isGameOver", &Game_Dialog::isGameOver)
        .reset([] {
            // Only the static members are reset here; the others belong to a component and start
            // anew with it.
            Game_Dialog::instance.reset();
            Game_Dialog::rateUsFlag = false;
            Game_Dialog::isGameOver = false;
        })
        .field("weaponLists", &Game_Dialog::weaponLists)
        .field("plans", &Game_Dialog::plans)
        .field("successPanel", &Game_Dialog::successPanel)
        .field("failedPanel", &Game_Dialog::failedPanel)
        .field("pausedPanel", &Game_Dialog::pausedPanel)
        .field("GameControls", &Game_Dialog::GameControls)
        .field("commercialpanel", &Game_Dialog::commercialpanel)
        .field("PauseBtn", &Game_Dialog::PauseBtn)
        .field("mobileControls", &Game_Dialog::mobileControls)
        .field("skipbtn", &Game_Dialog::skipbtn)
        .field("lvlComplete", &Game_Dialog::lvlComplete)
        .field("lvlFail", &Game_Dialog::lvlFail)
        .field("buttonSound", &Game_Dialog::buttonSound)
        .field("RccCanvas", &Game_Dialog::RccCanvas)
        .field("weaponsSwitchPanel", &Game_Dialog::weaponsSwitchPanel)
        .field("diaCalled", &Game_Dialog::diaCalled)
        .op("ClearUI", &Game_Dialog::ClearUI)
        .op("ShowUI", &Game_Dialog::ShowUI)
        .op("PlayGame", &Game_Dialog::PlayGame)
        .op("HideBanner", &Game_Dialog::HideBanner)
        .op("ShowAdd", &Game_Dialog::ShowAdd)
        .op("Dia_CommercialBreak", &Game_Dialog::Dia_CommercialBreak)
        .op("Dia_Success", &Game_Dialog::Dia_Success)
        .op("Dia_Failed", &Game_Dialog::Dia_Failed)
        .op("Dia_Paused", &Game_Dialog::Dia_Paused)
        .op("Dia_Resume", &Game_Dialog::Dia_Resume)
        .op("Dia_TimesUp", &Game_Dialog::Dia_TimesUp)
        .op("Btn_Main", &Game_Dialog::Btn_Main)
        .op("Btn_Restart", &Game_Dialog::Btn_Restart)
        .op("Btn_Next", &Game_Dialog::Btn_Next)
        .op("Btn_Resume", &Game_Dialog::Btn_Resume)
        .op("resetLevel", &Game_Dialog::resetLevel)
        .op("weaponSwitch", &Game_Dialog::weaponSwitch)
        .op("closePanel", &Game_Dialog::closePanel)
        .value_check(&Game_Dialog::check_scene_values);
}

}  // namespace vandor
