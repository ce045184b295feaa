#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mission/level_data.hpp"
#include "mission/objective_hud.hpp"
#include "platform/component.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

class ValueCheck;

// The objective sequencer: turns the gameplay scene into the level Global_Script::CurrLevelIndex.
// It places each objective's objects (one enemy at a time in mode 1, all at once in mode 2),
// advances on kills and scene events behind a full-screen fade that swaps the objects while the
// view is dark, runs a few levels' scripted beats and shows the boss announcement and the
// highlighted checkpoint line, and keeps the HUD's objective read-outs (ObjectiveHud) up to date.
// It never decides the level's outcome.
class LevelsHandler : public Component {
  public:
    static constexpr const char* kBossMessage = "Boss Enemy is Here Go and kill Him";

    // The sequencer of the loaded gameplay scene, set when it wakes.
    inline static Ref<LevelsHandler> instance{"LevelsHandler.instance"};
    // Mode 1: enemies of the first objective dead so far, which is also the position of the next
    // one to place. Raised by the enemy death handling.
    inline static std::int32_t enemiesCheck = 0;
    // Number of objects of the objective in progress when the sequencer started.
    inline static std::int32_t countEnemies = 0;

    // One level per level index (0 to 9 mode 1, 10 to 19 mode 2).
    std::vector<Level> AllObjectives;
    // Full-screen overlay; its object is inactive except during a fade.
    ImageRef toFade;
    std::int32_t currentLevel = 0;
    // The objective mechanism runs; fades only advance while it does.
    bool Started = false;
    // Position of the current objective; the number of objectives once the last is done.
    std::int32_t Progress = 0;
    // Enemies still to kill in the current Kill objective; the kill tally's target.
    std::int32_t Enemies = 0;
    // The highlighted line; its parent object is shown and hidden.
    TextRef lastcheckpointtext;
    bool fading = false;
    bool fadeIn = false;
    bool fadeOut = false;
    // The player's root, moved by SwitchPlayerPosition; unassigned disables every move.
    ObjectRef Player;
    // The boss announcement; its own object is shown and hidden.
    TextRef showMessage;
    // The HUD's objective line and banner, the layer its world markers are drawn in and the
    // compass strip; each may be left unassigned.
    TextRef objectiveLine;
    TextRef objectiveBanner;
    ObjectRef objectiveMarkers;
    ObjectRef compass;
    // More of the HUD that a marker held at the screen's edge keeps clear of (besides the line
    // and the compass): the kill display, the timer, the coins, the pause button, ...
    std::vector<ObjectRef> markersKeepClearOf;

    // Starts, or in mode 1 restarts, the objective mechanism on the first objective.
    void InitObjectiveMech();
    // Counts one enemy death against the current Kill objective.
    void EnemyKilled();
    // Completes the current objective (scene events; the scripted beats).
    void Progressed();
    // Back to the first objective, applying its toggle lists; nothing else.
    void PreObjective();
    // Deactivate / activate the current Kill objective's objects marked DisableOnNext.
    void PauseEnemies();
    void ResumeEnemies();
    // Moves the player to `Position` and turns its view to the object's heading (its rotation
    // about the up axis), looking level, when the player is assigned.
    void SwitchPlayerPosition(GameObject& Position);
    // Shows `settext` on the highlighted line from 0.1 s to 3 s of game time from now.
    void settextontext(const std::string& settext);
    void on_highlightedtext();
    void off_highlightedtext();
    // Hides the boss announcement (scheduled 6 s after it shows).
    void disableObject();
    // The two phases of a fade, one frame each.
    void FadingIn();
    void FadingOut();
    // The handover at full darkness: the finished objective's objects go, the new one's come.
    void OutOfViewProcess();
    // The level's scripted beats, run after every advance of Progress.
    void level_caseScenario();

    // The level table's rules (see level_table_check.hpp), for the scene check.
    void check_scene_values(const ValueCheck& check);

    // The level being played, or null when the table has no entry for currentLevel.
    Level* level();
    // The objective at `position` of the level being played, or null outside the list.
    Objective* objective(std::int32_t position);
    // Kills counted against the current Kill objective so far.
    std::int32_t objective_kills() const;
    const ObjectiveHud& hud() const { return hud_; }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    // After the frame's moves, so that the markers stand where the view is drawn from.
    void late_update() override;

  private:
    void start_fade();
    // Creates the entry's instance at its marker, or activates the object itself.
    void place(AssociatedObject& entry, std::int32_t objective_at, std::size_t entry_at);
    void place_from_template(AssociatedObject& entry, std::int32_t objective_at,
                             std::size_t entry_at);
    void apply_toggle_lists(const Objective& objective);
    void switch_player_for(const Objective& objective, std::int32_t objective_at);
    void announce_boss();
    // The scene object of an AObject of the current level's first objective, for the beats.
    GameObject* first_objective_object(std::int32_t position);
    // A problem with the scene's data, logged naming the scene, object, component and field.
    void report(const std::string& field, std::string_view problem) const;
    std::string entry_field(std::int32_t objective_at, std::size_t entry_at) const;

    ObjectiveHud hud_;
};

void register_levels_handler();

}  // namespace vandor
