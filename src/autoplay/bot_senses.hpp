#pragma once

#include <optional>
#include <vector>

#include "platform/math.hpp"

namespace vandor {

class EnemyDamage;
class Engine;
class PlayerController;

// Where the bot goes, or only looks, while no enemy is in sight.
struct Heading {
    Vec3 point{0.0f};
    bool walk = true;  // false: it turns to look at the point and stands
};

// What the bot knows of a level and how fast and well its hands move. The Gunner does the
// fighting; its senses decide which enemies it knows of, which it sees, where it thinks they are
// and where it goes with none in sight.
class BotSenses {
  public:
    virtual ~BotSenses() = default;

    // Once a frame, before anything is decided: takes in what the player is shown.
    virtual void look(const PlayerController& player) = 0;
    // The live enemies the bot knows of, to choose a target from.
    virtual std::vector<EnemyDamage*> known_enemies() = 0;
    // The enemy is in sight and the bot has taken it in.
    virtual bool sees(EnemyDamage& enemy) = 0;
    // Where the bot takes a known enemy's body to be.
    virtual Vec3 believed_position(EnemyDamage& enemy) = 0;
    // Added to the wanted view (yaw, pitch, degrees) while aiming at `enemy`.
    virtual Vec2 aim_error(EnemyDamage& enemy) = 0;
    // `turn` (yaw, pitch degrees this frame) held to the fastest turn the bot's hand makes.
    virtual Vec2 hold_turn(const Vec2& turn) const = 0;
    // With no enemy in sight: where to go or look first; none to go after the known enemies.
    virtual std::optional<Heading> heading(const PlayerController& player) = 0;
};

// The middle of the enemy's body, where a shot is surest to land; its head without a body zone,
// its position without either.
Vec3 aim_point(EnemyDamage& enemy);
// A ray from the live player's eye to `point` meets `enemy` before anything else.
bool in_line_of_sight(Engine& engine, const Vec3& eye, EnemyDamage& enemy, const Vec3& point);

}  // namespace vandor
