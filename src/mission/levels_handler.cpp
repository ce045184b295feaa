/*
 * Runs the objectives of the level being played: it places enemies, counts kills, moves on when an
 * objective is finished and drives the fade between two objectives. An advance raises Progress
 * first, then runs the scripted beats, then starts the fade; update steps the fade, and at full
 * darkness OutOfViewProcess removes the old objective's objects, places the new ones and sets
 * Enemies. Without an overlay that handover happens at once. InitObjectiveMech has to run before a
 * fade can move, because update waits for Started. Progress, Enemies and the fade flags are the
 * state these steps share.
 */
#include "mission/levels_handler.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/player_controller.hpp"
#include "game-state/global_script.hpp"
#include "game-state/level_index.hpp"
#include "mission/level_table_check.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/value_check.hpp"

namespace vandor {

namespace {

constexpr double kBossMessageSeconds = 6.0;
constexpr double kHighlightShowSeconds = 0.1;
constexpr double kHighlightHideSeconds = 3.0;

// Shortest text that reads back as the same float ("0.5", "1.0000001", "-0.016666668").
std::string float_text(float value) {
    // to_chars writes no terminator, so the string is built up to the end pointer. 32 characters
    // are more than the shortest form of a float needs.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string position_text(const Vec3& p) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buffer;
}

void set_active_if_assigned(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->set_active(active);
}

// An entry the level announces has its enemy marked on the HUD from its placement.
void announce_if_marked(const AssociatedObject& entry, GameObject* placed) {
    if (!entry.Announced || !placed) return;
    if (auto* enemy = placed->get_component<EnemyDamage>()) enemy->announced = true;
}

// The finished objective's objects leave: instances are destroyed, scene objects deactivated,
// each only when marked DisableOnNext.
void remove_objects_of(Objective& objective, bool deactivate_unplaced_markers) {
    for (AssociatedObject& entry : objective.AssociatedObjects) {
        if (!entry.DisableOnNext) continue;
        // Instanced is looked at before AObject because a templated entry's AObject is just its
        // marker. With `deactivate_unplaced_markers` false, a templated entry with no live
        // instance is left alone; with true, its marker is switched off.
        if (GameObject* instance = entry.Instanced.get()) {
            instance->engine().destroy(*instance);
        } else if (!entry.Template || deactivate_unplaced_markers) {
            set_active_if_assigned(entry.AObject, false);
        }
    }
}

}  // namespace

Level* LevelsHandler::level() {
    if (currentLevel < 0 || static_cast<std::size_t>(currentLevel) >= AllObjectives.size())
        return nullptr;
    return &AllObjectives[static_cast<std::size_t>(currentLevel)];
}

// Gives null once Progress has moved past the last objective, which the callers take as the sign
// that the level has no further objective.
Objective* LevelsHandler::objective(std::int32_t position) {
    Level* current = level();
    if (!current || position < 0 || static_cast<std::size_t>(position) >= current->All.size())
        return nullptr;
    return &current->All[static_cast<std::size_t>(position)];
}

void LevelsHandler::awake() {
    // The counters are static and outlive a component, so they are zeroed for the newly loaded
    // scene.
    enemiesCheck = 0;
    countEnemies = 0;
    instance = this;
    hud_.build(engine(),
               {objectiveLine, objectiveBanner, objectiveMarkers, compass, markersKeepClearOf});
    currentLevel = Global_Script::CurrLevelIndex;
    engine().log().line("check level" + std::to_string(currentLevel));
    if (!level())
        report("AllObjectives[" + std::to_string(currentLevel) + "]",
               "no level for level index " + std::to_string(currentLevel) + " (the table has " +
                   std::to_string(AllObjectives.size()) + "); nothing will be placed");
    // The starting objective gets its player move here, because InitObjectiveMech doesn't make
    // one; later objectives get theirs in OutOfViewProcess.
    if (Objective* o = objective(Progress); o && o->SwitchPlayer) {
        switch_player_for(*o, Progress);
        engine().log().line("hello");
    }
}

void LevelsHandler::start() {
    Started = false;
    const Objective* o = objective(Progress);
    // InitObjectiveMech compares enemiesCheck with this count in mode 1. Called before this has
    // run, it would find 0 and place no enemy.
    countEnemies = o ? static_cast<std::int32_t>(o->AssociatedObjects.size()) : 0;
    engine().log().line(std::to_string(countEnemies));
}

void LevelsHandler::update() {
    if (!Started || !fading) return;
    if (fadeIn)
        FadingIn();
    else if (fadeOut)
        FadingOut();
}

void LevelsHandler::late_update() {
    hud_.refresh(objective(Progress), objective_kills());
}

std::int32_t LevelsHandler::objective_kills() const {
    // Repeats the lookups of level() and objective(), which are not const and can't be called from
    // here.
    const Level* current =
        currentLevel >= 0 && static_cast<std::size_t>(currentLevel) < AllObjectives.size()
            ? &AllObjectives[static_cast<std::size_t>(currentLevel)]
            : nullptr;
    if (!current || Progress < 0 || static_cast<std::size_t>(Progress) >= current->All.size())
        return 0;
    const Objective& now = current->All[static_cast<std::size_t>(Progress)];
    if (now.type != ObjectiveTypes::Kill) return 0;
    // In mode 1 every death starts the first objective over; its deaths are counted apart.
    if (Progress == 0 && mode_chosen(engine().prefs(), GameMode::First)) return enemiesCheck;
    // Enemies counts down from the number of entries, so 5 entries with 3 left give 2 kills.
    return static_cast<std::int32_t>(now.AssociatedObjects.size()) - Enemies;
}

void LevelsHandler::InitObjectiveMech() {
    // Sets the step back without touching the fade flags or enemiesCheck. A fade under way goes
    // on, and OutOfViewProcess then finds Progress 0 and hands nothing over.
    Progress = 0;
    Started = true;
    currentLevel = Global_Script::CurrLevelIndex;
    Objective* first = objective(0);
    if (!first) return;
    const auto count = static_cast<std::int32_t>(first->AssociatedObjects.size());
    // With 3 entries, a restart after one counted death takes Enemies from 2 back to 3; in mode 1
    // it is enemiesCheck that keeps the place in the list.
    if (first->type == ObjectiveTypes::Kill) Enemies = count;

    if (mode_chosen(engine().prefs(), GameMode::First)) {
        // countEnemies was taken when the sequencer started; the list itself bounds it too.
        if (enemiesCheck >= 0 && enemiesCheck < countEnemies && enemiesCheck < count) {
            // With 4 entries, enemiesCheck 0 to 3 places entries 0 to 3, one per call, and 4
            // places nothing.
            const auto at = static_cast<std::size_t>(enemiesCheck);
            place_from_template(first->AssociatedObjects[at], 0, at);
        }
        // level() can't be null here, as objective(0) was found through it. With countEnemies 4
        // the boss is announced when enemiesCheck is 3, along with the last enemy.
        if (level()->Boss && enemiesCheck == countEnemies - 1) announce_boss();
    }
    if (mode_chosen(engine().prefs(), GameMode::Second)) {
        for (std::size_t i = 0; i < first->AssociatedObjects.size(); ++i) {
            engine().log().line(std::to_string(count));
            place(first->AssociatedObjects[i], 0, i);
        }
    }
    // Comes last so that the toggle lists have the final word on objects just placed.
    if (first->Use) apply_toggle_lists(*first);
}

void LevelsHandler::EnemyKilled() {
    // After the last objective Progress names no objective, so later kills change nothing.
    const Objective* current = objective(Progress);
    if (!current || current->type != ObjectiveTypes::Kill) return;
    Enemies -= 1;
    // A Kill objective of 2 stays current after the first death (Enemies 1) and finishes on the
    // second (Enemies 0).
    if (Enemies > 0) return;
    Progress += 1;
    // Runs after Progress moves, so beats match the step just reached, and also after the last
    // objective, when no fade follows.
    level_caseScenario();
    if (objective(Progress)) start_fade();
}

void LevelsHandler::Progressed() {
    Progress += 1;
    level_caseScenario();
    // With a next objective the cleanup is left to OutOfViewProcess. After the last one no fade is
    // started, so it is done below at once.
    if (objective(Progress)) return start_fade();
    Level* current = level();
    if (!current || current->All.empty()) return;
    // The level's last objective is done; an entry never placed has its marker deactivated.
    remove_objects_of(current->All.back(), true);
}

void LevelsHandler::PreObjective() {
    Progress = 0;
    if (const Objective* first = objective(0); first && first->Use) apply_toggle_lists(*first);
}

// Works on the objective at Progress, so ResumeEnemies brings back the same objects only while
// Progress hasn't moved in between.
void LevelsHandler::PauseEnemies() {
    const Objective* current = objective(Progress);
    if (!current || current->type != ObjectiveTypes::Kill) return;
    for (const AssociatedObject& entry : current->AssociatedObjects)
        if (entry.DisableOnNext) set_active_if_assigned(entry.AObject, false);
}

void LevelsHandler::ResumeEnemies() {
    const Objective* current = objective(Progress);
    if (!current || current->type != ObjectiveTypes::Kill) return;
    for (const AssociatedObject& entry : current->AssociatedObjects)
        if (entry.DisableOnNext) set_active_if_assigned(entry.AObject, true);
}

void LevelsHandler::SwitchPlayerPosition(GameObject& Position) {
    GameObject* player = Player.get();
    if (!player) return;
    player->transform().set_position(Position.transform().position());
    if (auto* controller = player->get_component<PlayerController>())
        controller->face_heading(yaw_degrees(Position.transform().forward()));
    engine().log().line("position" + Position.name() + " " +
                        position_text(Position.transform().position()));
}

void LevelsHandler::settextontext(const std::string& settext) {
    if (!lastcheckpointtext) return report("lastcheckpointtext", "not set; no line is shown");
    lastcheckpointtext->text = settext;
    // Both delays count from this call, which leaves the line visible for 2.9 s.
    invoke("on_highlightedtext", kHighlightShowSeconds);
    invoke("off_highlightedtext", kHighlightHideSeconds);
}

void LevelsHandler::on_highlightedtext() {
    // The parent is preferred, so whatever shares it with the line appears and goes too; a line
    // without a parent is switched itself.
    GameObject* line = lastcheckpointtext.game_object();
    if (!line) return;
    (line->parent() ? line->parent() : line)->set_active(true);
}

void LevelsHandler::off_highlightedtext() {
    GameObject* line = lastcheckpointtext.game_object();
    if (!line) return;
    (line->parent() ? line->parent() : line)->set_active(false);
}

void LevelsHandler::disableObject() {
    if (GameObject* message = showMessage.game_object()) message->set_active(false);
}

void LevelsHandler::FadingIn() {
    UiImage* overlay = toFade.get();
    if (!overlay) {
        // With the overlay gone the fade is given up, but the objectives still have to change
        // hands, or the next one would not be placed.
        fadeIn = false;
        fading = false;
        return OutOfViewProcess();
    }
    engine().log().line("in: " + float_text(overlay->color.a));
    // Alpha rises by the frame time, so going from 0 to 1 takes about one second. With frames of
    // 0.25 s it reaches 1 on the fourth call, and the fifth does the handover.
    if (overlay->color.a < 1.0f) {
        overlay->color.a += static_cast<float>(engine().clock().delta_time());
        return;
    }
    fadeIn = false;
    fadeOut = true;
    OutOfViewProcess();
}

void LevelsHandler::FadingOut() {
    UiImage* overlay = toFade.get();
    if (overlay) {
        engine().log().line("out: " + float_text(overlay->color.a));
        // Alpha may have overshot 1 by part of a frame, and falls at the same rate. Without an
        // overlay image this wait is skipped and the fade ends now.
        if (overlay->color.a > 0.0f) {
            overlay->color.a -= static_cast<float>(engine().clock().delta_time());
            return;
        }
    }
    fadeOut = false;
    fading = false;
    fadeIn = false;
    if (GameObject* o = toFade.game_object()) o->set_active(false);
}

void LevelsHandler::OutOfViewProcess() {
    // Progress 0 here means the mechanism was restarted during the fade (mode 1 after the death
    // of a one-enemy first objective, or PreObjective): nothing was finished before the first
    // objective, and the restart has already set the first objective up, so there is nothing to
    // hand over.
    if (Progress < 1) return;
    // The old objects go first: a scene object listed in both objectives is switched off and then
    // on again by place.
    if (Objective* finished = objective(Progress - 1)) remove_objects_of(*finished, false);
    Objective* next = objective(Progress);
    if (!next) return;
    for (std::size_t i = 0; i < next->AssociatedObjects.size(); ++i)
        place(next->AssociatedObjects[i], Progress, i);
    if (next->type == ObjectiveTypes::Kill)
        Enemies = static_cast<std::int32_t>(next->AssociatedObjects.size());
    switch_player_for(*next, Progress);
    if (next->Use) apply_toggle_lists(*next);
}

void LevelsHandler::level_caseScenario() {
    const Level* current = level();
    if (!current) return;
    for (const ScriptedBeat& beat : current->Beats) {
        if (beat.Progress != ScriptedBeat::kEveryStep && beat.Progress != Progress) continue;
        if (beat.LogCurrent) engine().log().line("Current " + std::to_string(Progress));
        if (beat.LogProgressOne) engine().log().line("Current Progress 1");
        // Positions count within the first objective even at later steps, and one outside it hides
        // nothing.
        for (std::int32_t k : beat.Hide)
            if (GameObject* o = first_objective_object(k)) o->set_active(false);
        // Scheduled and not called directly, because Progressed runs this function again and would
        // nest inside the loop.
        if (beat.ThenProgress) invoke("Progressed", ScriptedBeat::kProgressSeconds);
    }
}

void LevelsHandler::start_fade() {
    GameObject* overlay = toFade.game_object();
    if (!overlay) {
        report("toFade", "not set; objectives change without a fade");
        return OutOfViewProcess();
    }
    overlay->set_active(true);
    fading = true;
    // Alpha isn't reset, so a fade started during a fade out darkens from where that one stands.
    fadeIn = true;
    fadeOut = false;
}

void LevelsHandler::place(AssociatedObject& entry, std::int32_t objective_at,
                          std::size_t entry_at) {
    if (entry.Template) return place_from_template(entry, objective_at, entry_at);
    set_active_if_assigned(entry.AObject, true);
    announce_if_marked(entry, entry.AObject.get());
}

void LevelsHandler::place_from_template(AssociatedObject& entry, std::int32_t objective_at,
                                        std::size_t entry_at) {
    const std::string field = entry_field(objective_at, entry_at);
    // place only comes here with a template. InitObjectiveMech calls directly in mode 1, and this
    // test catches its entries without one.
    if (!entry.Template)
        return report(field + ".Template", "not set; mode 1 places enemies from templates");
    GameObject* marker = entry.AObject.get();
    if (!marker) return report(field + ".AObject", "not set; the instance has no place to go");
    // Kept in the entry so that remove_objects_of can destroy the instance later.
    entry.Instanced = engine().instantiate(entry.Template, marker->transform().position(),
                                           marker->transform().rotation());
    announce_if_marked(entry, entry.Instanced.get());
}

void LevelsHandler::apply_toggle_lists(const Objective& objective) {
    for (const ObjectRef& o : objective.AssociatedObjectsToEnable) set_active_if_assigned(o, true);
    // Second, so an object in both lists ends up inactive.
    for (const ObjectRef& o : objective.AssociatedObjectsToDisable)
        set_active_if_assigned(o, false);
}

void LevelsHandler::switch_player_for(const Objective& objective, std::int32_t objective_at) {
    if (!objective.SwitchPlayer) return;
    GameObject* target = objective.PositionRef.get();
    if (!target)
        return report("AllObjectives[" + std::to_string(currentLevel) + "].All[" +
                          std::to_string(objective_at) + "].PositionRef",
                      "not set; the player stays where it is");
    SwitchPlayerPosition(*target);
}

void LevelsHandler::announce_boss() {
    GameObject* message = showMessage.game_object();
    // showMessege is the name registered for the member showMessage, so the report uses the
    // registered spelling.
    if (!message) return report("showMessege", "not set; the boss is not announced");
    message->set_active(true);
    showMessage->text = kBossMessage;
    invoke("disableObject", kBossMessageSeconds);
}

GameObject* LevelsHandler::first_objective_object(std::int32_t position) {
    const Objective* first = objective(0);
    if (!first || position < 0) return nullptr;
    const auto& entries = first->AssociatedObjects;
    if (static_cast<std::size_t>(position) >= entries.size()) return nullptr;
    return entries[static_cast<std::size_t>(position)].AObject.get();
}

void LevelsHandler::report(const std::string& field, std::string_view problem) const {
    engine().log().line(engine().scenes().active_name() + ": object \"" + game_object().path() +
                        "\", component LevelsHandler, field " + field + ": " +
                        std::string(problem));
}

std::string LevelsHandler::entry_field(std::int32_t objective_at, std::size_t entry_at) const {
    return "AllObjectives[" + std::to_string(currentLevel) + "].All[" +
           std::to_string(objective_at) + "].AsociatedObjects[" + std::to_string(entry_at) + "]";
}

// The table is passed on as mutable, since the check also cuts entries over the limits out of it.
void LevelsHandler::check_scene_values(const ValueCheck& check) {
    // A gameplay scene whose levels come one per file gives no table of its own.
    if (check.given("AllObjectives")) check_level_table(AllObjectives, check);
}

void register_levels_handler() {
    // The strings are the names under which fields and ops are registered, and some are spelled
    // unlike the C++ members, such as countEnemeis and InitObjeiveMech. The names given to invoke
    // match ops in this list, so renaming one means changing both.
    TypeRegistry::global()
        .component<LevelsHandler>("LevelsHandler")
        .static_field("instance", &LevelsHandler::instance)
        .static_field("enemiesCheck", &LevelsHandler::enemiesCheck)
        .static_field("countEnemeis", &LevelsHandler::countEnemies)
        .reset([] {
            // Clears the statics, which destroying a component would leave as they are.
            LevelsHandler::instance.reset();
            LevelsHandler::enemiesCheck = 0;
            LevelsHandler::countEnemies = 0;
        })
        .field("AllObjectives", &LevelsHandler::AllObjectives)
        .field("toFade", &LevelsHandler::toFade)
        .field("currentLevel", &LevelsHandler::currentLevel)
        .field("Started", &LevelsHandler::Started)
        .field("Progress", &LevelsHandler::Progress)
        .field("Enemies", &LevelsHandler::Enemies)
        .field("lastcheckpointtext", &LevelsHandler::lastcheckpointtext)
        .field("fading", &LevelsHandler::fading)
        .field("fadeIn", &LevelsHandler::fadeIn)
        .field("fadeOut", &LevelsHandler::fadeOut)
        .field("Player", &LevelsHandler::Player)
        .field("showMessege", &LevelsHandler::showMessage)
        .field("objectiveLine", &LevelsHandler::objectiveLine)
        .field("objectiveBanner", &LevelsHandler::objectiveBanner)
        .field("objectiveMarkers", &LevelsHandler::objectiveMarkers)
        .field("compass", &LevelsHandler::compass)
        .field("markersKeepClearOf", &LevelsHandler::markersKeepClearOf)
        .value_check(&LevelsHandler::check_scene_values)
        .op("InitObjeiveMech", &LevelsHandler::InitObjectiveMech)
        .op("EnemyKilled", &LevelsHandler::EnemyKilled)
        .op("Progressed", &LevelsHandler::Progressed)
        .op("PreObjective", &LevelsHandler::PreObjective)
        .op("Pauseenemies", &LevelsHandler::PauseEnemies)
        .op("Resumeenemies", &LevelsHandler::ResumeEnemies)
        .op("settextontext", &LevelsHandler::settextontext)
        .op("on_highlightedtext", &LevelsHandler::on_highlightedtext)
        .op("off_highlightedtext", &LevelsHandler::off_highlightedtext)
        .op("disableObject", &LevelsHandler::disableObject)
        .op("FadingIn", &LevelsHandler::FadingIn)
        .op("FadingOut", &LevelsHandler::FadingOut)
        .op("OutOfViewProcess", &LevelsHandler::OutOfViewProcess)
        .op("level_caseScenerio", &LevelsHandler::level_caseScenario);
}

}  // namespace vandor
