#pragma once

#include "autoplay/bot_senses.hpp"

namespace vandor {

class Engine;

// The bot that reads the whole scene: it knows where every live enemy is, sees any that a ray
// from the eye reaches, in every direction, aims without error, turns at most 9 degrees a frame
// on each axis, and with no enemy in sight walks into the level's open objective
// zones, nearest first.
class KnowingSenses : public BotSenses {
  public:
    static constexpr float kMaxTurnDegrees = 9.0f;

    explicit KnowingSenses(Engine& engine) : engine_(engine) {}

    void look(const PlayerController&) override {}
    std::vector<EnemyDamage*> known_enemies() override;
    bool sees(EnemyDamage& enemy) override;
    Vec3 believed_position(EnemyDamage& enemy) override { return aim_point(enemy); }
    Vec2 aim_error(EnemyDamage&) override { return Vec2(0.0f); }
    // Each axis on its own, like a quick flick of the mouse.
    Vec2 hold_turn(const Vec2& turn) const override {
        return glm::clamp(turn, Vec2(-kMaxTurnDegrees), Vec2(kMaxTurnDegrees));
    }
    std::optional<Heading> heading(const PlayerController& player) override;

  private:
    Engine& engine_;
};

}  // namespace vandor
