#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/handles.hpp"
#include "platform/math.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

class Camera;
class Engine;
class GameObject;
class EnemyDamage;
struct Objective;
class PlayerController;

// What the objective part of the HUD shows the player this frame, and nothing more: a bot that
// may know only what a player is shown finds its way by this.
struct HudView {
    // The objective line exactly as drawn ("Clear the dock patrol 1 / 3"); empty when none shows.
    std::string objective_line;
    // Where the objective's world marker stands (its zone's position), when one shows.
    std::optional<Vec3> marker;
    // The enemies that carry a marker: alive, and seen by the player or announced by the level.
    std::vector<GameObject*> marked_enemies;
};

// What the HUD of the running level shows now; empty while none shows (menus, a cutscene).
HudView hud_view(const Engine& engine);

// The HUD's objective read-outs, drawn for the sequencer (LevelsHandler) from its level data:
//  - the current objective's `Text` on the line, a Kill objective's with its kills so far
//    ("1 / 3"), and a banner for a few seconds of game time whenever the objective changes;
//  - a world marker (a diamond and the distance in metres) on the objective's `Marker`, held at
//    the edge of the screen with an arrow pointing at it while it is out of view (at the left or
//    right edge, the way to turn, while it is behind the player), and moved off the HUD's
//    read-outs there (the line, the compass and `keep_clear`) so that both stay readable; during a
//    Kill objective, markers on the live enemies the player has seen (inside the view and in line
//    of sight at some moment) or that the level announces, never on others;
//  - a compass strip with N, E, S, W, ticks between them and a tick at the objective's bearing
//    (at the strip's nearer end while the objective lies outside its span).
// The markers and the compass's marks are objects it makes below the parts' objects.
class ObjectiveHud {
  public:
    static constexpr std::size_t kEnemyMarkers = 12;
    static constexpr float kBannerSeconds = 3.0f;
    // Beyond this distance the player cannot make out an enemy.
    static constexpr float kSightRange = 150.0f;
    // The compass strip's width spans this much of the heading.
    static constexpr float kCompassDegrees = 180.0f;

    struct Parts {
        TextRef line;
        TextRef banner;
        // A full-screen rect the markers are placed in, by the fraction of the screen they
        // stand at.
        ObjectRef markers;
        ObjectRef compass;
        // Read-outs (whose parents span the canvas, as the markers' layer does) that a held marker
        // keeps clear of, besides the line and the compass.
        std::vector<ObjectRef> keep_clear;
    };

    // Makes the markers and the compass's marks; parts left unassigned are not drawn.
    void build(Engine& engine, const Parts& parts);
    // Brings every read-out up to date: `current` is the objective in progress (null past the
    // last one) and `killed` the kills counted against it so far.
    void refresh(const Objective* current, int killed);
    // What shows now; empty while the line is hidden (no HUD on screen).
    HudView view() const;

    // The line for `objective`: its text, and for a Kill objective of several entries the kills
    // so far out of them.
    static std::string objective_line(const Objective& objective, int killed);
    // Degrees clockwise from north (+Z) of the horizontal part of `direction`, 0..360.
    static float heading(const Vec3& direction);

  private:
    struct Marker {
        GameObject* root = nullptr;
        GameObject* distance = nullptr;
        GameObject* distance_shadow = nullptr;
        GameObject* arrow = nullptr;
    };
    struct CompassMark {
        GameObject* object = nullptr;
        float bearing = 0.0f;
    };

    void make_markers();
    void make_compass();
    void read_objective(const Objective* current, int killed);
    void remember_seen_enemies(const PlayerController& player, const Camera& camera);
    void place_marker(Marker& marker, const Vec3& point, const Camera& camera, const Vec3& eye);
    // Where in canvas units the read-outs a held marker keeps clear of stand now.
    void find_read_outs(Vec2 canvas_units);
    // `at` (-1..1 across the screen) moved up or down, towards the middle, until the marker
    // there covers none of the read-outs.
    Vec2 clear_of_read_outs(Vec2 at, Vec2 canvas_units, const Marker& marker) const;
    void paint_compass(const Camera& camera);
    void show_banner_for(const std::string& text);
    void hide_markers();
    // The player's field-of-view setting, for cameras that follow it.
    float fov_setting() const;
    // The canvas's size in its units for the screen's shape.
    Vec2 canvas_units() const;

    Engine* engine_ = nullptr;
    Parts parts_;
    HudView view_;
    bool kill_objective_ = false;
    std::string objective_text_;
    float banner_left_ = 0.0f;
    // Enemies the player has had in sight, by object id (ids are never reused).
    std::unordered_set<ObjectId> seen_;
    std::size_t next_to_look_at_ = 0;
    Marker objective_marker_;
    std::array<Marker, kEnemyMarkers> enemy_markers_{};
    std::vector<CompassMark> compass_marks_;
    struct Area {
        Vec2 min{0.0f};
        Vec2 max{0.0f};
    };
    std::vector<Area> read_outs_;
    GameObject* compass_objective_tick_ = nullptr;
};

}  // namespace vandor
