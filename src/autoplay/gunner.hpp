#pragma once

#include <memory>

#include "autoplay/bot_senses.hpp"
#include "platform/handles.hpp"
#include "platform/math.hpp"

namespace vandor {

class EnemyDamage;
class Engine;
class PlayerController;
class Weapon;

// The bot's hands in a level; what it knows comes from its senses. It takes the enemy in its
// sights (the scene's target finder's answer) or else the one it was fighting or the nearest one
// it can see, turns the view at it through Input::look like a mouse, fires while the crosshair is
// on an enemy within the drawn gun's reach, walks towards known enemies it cannot see or reach (in
// to a few units with a shotgun), steps aside and jumps when scenery stops it, and reloads between
// fights. With no enemy in sight it goes where its senses' heading says first. It never touches hit
// points: shots go through the player's weapon.
class Gunner {
  public:
    // The crosshair is close enough to the aim point to start firing.
    static constexpr float kFireConeDegrees = 2.0f;
    // Beyond this the bot walks closer even to an enemy it can see.
    static constexpr float kEngageDistance = 30.0f;
    // A gun that scatters pellets is used no farther than where its cone is this wide (a body's
    // reach), so that most of a shot lands.
    static constexpr float kPelletConeRadius = 0.75f;

    // With the senses of the bot that reads the whole scene (KnowingSenses).
    explicit Gunner(Engine& engine);
    Gunner(Engine& engine, std::unique_ptr<BotSenses> senses);

    // Fills the engine's input for the coming frame. While the player is not in control (the
    // story, the play control, a dialog, the kill camera) it lets go of everything.
    void step();

  private:
    // How close `gun` wants its target: kEngageDistance, nearer for a scattering gun.
    static float engage_distance(const Weapon* gun);
    // Like a player with more than one gun: the best owned gun for a target `distance` away (a
    // scattering gun only up close, a long gun beyond), drawn with its number key.
    void choose_gun(float distance);
    // With `close_range` (a gun that must be used up close) the nearest enemy in sight comes
    // first, before the one in the sights.
    EnemyDamage* choose_target(const Vec3& eye, bool close_range);
    EnemyDamage* under_crosshair(const PlayerController& player);
    // Turns the view towards `point`, off by `error` (yaw, pitch degrees), within the senses'
    // fastest turn.
    void turn_towards(const Vec3& eye, const Vec3& view, const Vec3& point,
                      Vec2 error = Vec2(0.0f));
    void walk(const PlayerController& player, bool forward);
    // Goes or looks where the senses' heading says; false when they have none.
    bool follow_heading(const PlayerController& player);

    Engine& engine_;
    std::unique_ptr<BotSenses> senses_;
    ObjectRef target_;
    // Unsticking: where the body was when last checked, and a sidestep under way.
    Vec3 last_position_{0.0f};
    double last_check_time_ = 0.0;
    double sidestep_until_ = -1.0;
    float sidestep_direction_ = 1.0f;
    bool pressed_last_frame_ = false;
    bool fired_since_reload_ = false;
    double last_sight_time_ = 0.0;
};

}  // namespace vandor
