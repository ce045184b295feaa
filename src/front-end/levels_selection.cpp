/*
 * Unlocks the level buttons of the chosen mode and drives the timed load into gameplay.
 * choose_mode stores the mode, corrects its unlocked count in the preferences and opens that many
 * entries, and the carousel's index is derived from the same count. Levels then records the chosen
 * level and calls OnLoading, whose routine advances the bar and decides when the new scene may
 * take over. The static fields do not belong to one component instance, so registration supplies a
 * reset for them.
 */
#include "front-end/levels_selection.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "front-end/menu_effects.hpp"
#include "game-state/coin_protocol.hpp"
#include "game-state/global_script.hpp"
#include "game-state/level_index.hpp"
#include "game-state/pref_keys.hpp"
#include "game-state/scene_table.hpp"
#include "platform/engine.hpp"
#include "platform/prefs.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/routine.hpp"
#include "services/advert_moments.hpp"
#include "services/custom_analytics.hpp"
#include "services/fire_base_custom_analytics.hpp"

namespace vandor {

namespace {

// The load progress required, together with a full bar, before the gameplay scene may activate.
constexpr float kActivationProgress = 0.9f;

void set_active(const ObjectRef& ref, bool active) {
    if (GameObject* o = ref.get()) o->set_active(active);
}

// Formats with %g, which drops trailing zeros: 0.5 becomes "0.5", where std::to_string would give
// "0.500000".
std::string number_text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

// Rounds to the nearest whole percent, so a fill of 0.506 reads 51%.
std::string Levels_Selection::loading_text(float fill) {
    const long percent = std::lround(static_cast<double>(fill) * 100.0);
    return "<size=35>" + std::to_string(percent) + "%</size>";
}

void Levels_Selection::start() {
    show_adverts_for(AdvertMoment::LevelSelectionStarted);
    instance = this;
    engine().clock().set_time_scale(1.0f);
    load_coins(engine().prefs());
    show_coins(*coinsText);
}

void Levels_Selection::mission1() {
    choose_mode(GameMode::First);
}

void Levels_Selection::mission2() {
    choose_mode(GameMode::Second);
}

void Levels_Selection::choose_mode(GameMode mode) {
    const bool first = mode == GameMode::First;
    if (network_reachable(engine())) CustomAnalytics::ModeSelection(first ? 1 : 2);
    play_once(*this, buttonSound1);
    Prefs& prefs = engine().prefs();
    // The two keys are written as a pair, so exactly one of them is 1 after a choice. The panels
    // below follow the same rule.
    prefs.set_int(pref_keys::kMission1, first ? 1 : 0);
    prefs.set_int(pref_keys::kMission2, first ? 0 : 1);
    if (Missions.size() > 0) set_active(Missions[0], first);
    if (Missions.size() > 1) set_active(Missions[1], !first);

    const std::string_view key = unlocked_count_key(mode);
    engine().log().line(std::string(first ? "Open Tanks1 Level: " : "Open Tanks2 Level: ") +
                        std::to_string(prefs.get_int(key)));
    // The corrected count is stored, not just used here: 0 becomes 1, values from 1 to 9 stay, and
    // anything above 9 becomes kLevelsPerMode.
    if (prefs.get_int(key) < 1) prefs.set_int(key, 1);
    if (prefs.get_int(key) > 9) prefs.set_int(key, kLevelsPerMode);

    const std::int32_t count = prefs.get_int(key);
    const auto& entries = first ? levelsMission1 : levelsMission2;
    // The loop only unlocks and never locks an entry again, relying on the entries starting out
    // locked. A count of 3 opens entries 0, 1 and 2 and sets the carousel's index to 2, the last
    // one opened. The size check covers a list shorter than the count.
    for (std::int32_t k = 0; k < count && k < static_cast<std::int32_t>(entries.size()); ++k) {
        if (GameObject* entry = entries[k].get()) {
            if (UiButton* button = entry->button()) button->interactable = true;
            if (GameObject* lock = entry->child(1)) lock->set_active(false);
        }
        if (first) engine().log().line("enter");
    }
    (first ? levelOpenMission1 : levelOpenMission2) = count - 1;
    if (first) engine().log().line("value" + std::to_string(levelOpenMission1));
}

void Levels_Selection::Levels(std::int32_t number) {
    play_once(*this, buttonSound);
    OnLoading();
    Global_Script::CurrLevelIndex = number;
    engine().log().line("Number" + std::to_string(number));
    show_adverts_for(AdvertMoment::LevelChosen);
    if (network_reachable(engine())) {
        CustomAnalytics::LevelSelection(Global_Script::CurrLevelIndex);
        FireBaseCustomAnalytics::logLevelSelection(std::to_string(Global_Script::CurrLevelIndex));
    }
}

void Levels_Selection::OnLoading() {
    start_routine(load_gameplay());
    set_active(button_back, false);
    set_active(loading, true);
    set_active(back, false);
}

Routine Levels_Selection::load_gameplay() {
    // Levels calls OnLoading before it sets CurrLevelIndex. Waiting one frame here lets that
    // assignment happen before the gameplay load is requested.
    co_await next_frame();
    const auto load = engine().scenes().load_async(scene_table::kGameplayScene);
    // Holds the loaded scene back; otherwise a quick load could switch scenes before the bar is
    // full.
    load->set_allow_scene_activation(false);
    engine().log().line("Pro :" + number_text(load->progress()));
    while (!load->is_done()) {
        UiImage& bar = *loadingBar;
        // The step ignores the load's real progress: a fill of 0.5 becomes about 0.502 on the next
        // frame, whether the load is fast or slow.
        bar.set_fill_amount(bar.fill_amount() + kBarStep);
        loadingText->text = loading_text(bar.fill_amount());
        // Both conditions must hold: a load that is ready at a fill of 0.4 waits for the bar, and
        // a full bar waits for a load still below 0.9.
        if (load->progress() >= kActivationProgress && bar.fill_amount() == 1.0f)
            load->set_allow_scene_activation(true);
        co_await next_frame();
    }
    // A level that cannot be built leaves the player here, told so by the engine's notice.
    if (load->failed()) {
        // A failed load also ends the loop above, so the three visibility changes made by
        // OnLoading are reversed here.
        set_active(loading, false);
        set_active(button_back, true);
        set_active(back, true);
    }
}

void Levels_Selection::NextScene() {
    engine().scenes().load(scene_table::kGameplayScene);
}

void Levels_Selection::OnBtnBack() {
    play_once(*this, buttonSound1);
    // The target is relative to the active scene, so changing the build order changes where this
    // button leads.
    engine().scenes().load(engine().scenes().active_index() - 1);
}

void register_levels_selection() {
    TypeRegistry::global()
        .component<Levels_Selection>("Levels_Selection")
        .field("coinsText", &Levels_Selection::coinsText)
        .field("back", &Levels_Selection::back)
        .field("loading", &Levels_Selection::loading)
        .field("button_back", &Levels_Selection::button_back)
        .field("buttonSound", &Levels_Selection::buttonSound)
        .field("buttonSound1", &Levels_Selection::buttonSound1)
        .field("Missions", &Levels_Selection::Missions)
        .field("levelsMission1", &Levels_Selection::levelsMission1)
        .field("levelsMission2", &Levels_Selection::levelsMission2)
        .field("loadingText", &Levels_Selection::loadingText)
        .field("loadingBar", &Levels_Selection::loadingBar)
        .static_field("instance", &Levels_Selection::instance)
        .static_field("levelOpenMission1", &Levels_Selection::levelOpenMission1)
        .static_field("levelOpenMission2", &Levels_Selection::levelOpenMission2)
        .op("mission1", &Levels_Selection::mission1)
        .op("mission2", &Levels_Selection::mission2)
        .op("Levels", &Levels_Selection::Levels)
        .op("OnLoading", &Levels_Selection::OnLoading)
        .op("NextScene", &Levels_Selection::NextScene)
        .op("OnBtnBack", &Levels_Selection::OnBtnBack)
        .reset([] {
            Levels_Selection::instance.reset();
            Levels_Selection::levelOpenMission1 = 0;
            Levels_Selection::levelOpenMission2 = 0;
        });
}

}  // namespace vandor
