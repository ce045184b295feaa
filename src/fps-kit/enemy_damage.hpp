#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fps-kit/ragdoll.hpp"
#include "platform/component.hpp"

namespace vandor {

class Engine;
class ValueCheck;

// How an enemy goes down. Ragdoll: through its ragdoll when it has a usable one, otherwise the
// plain way. Plain: the plain way even when it has a ragdoll.
enum class DeathPath { Ragdoll, Plain };

// An enemy's hit points and death. The death reports to the mission: a ragdoll death counts
// with the kill tally before the ragdoll takes over, every death reaches the objective sequencer,
// and on the frame after a ragdoll takes over the kill camera and mode 1's next enemy follow.
// The enemy's AI (EnemyController) stops with the death and tells its spawner.
class EnemyDamage : public Component {
  public:
    static constexpr float kKillCameraTimeScale = 0.1f;
    static constexpr const char* kKillCameraName = "RotateCamera";
    static constexpr const char* kPlainDeathLine = "Enemy killedddddd";
    // How high above the ground a body that fell the plain way lies, at its middle.
    static constexpr float kLyingHeight = 0.2f;

    float hit_points = 100.0f;

    bool alive() const { return hit_points > 0.0f; }
    // Takes `damage` off the hit points. The hit that takes them from above 0 to 0 or below is
    // the enemy's death; later hits change the hit points only. True for the fatal hit. The
    // fatal hit's `push` goes to the ragdoll when one takes over.
    bool take_damage(float damage, DeathPath path = DeathPath::Ragdoll,
                     const std::optional<Push>& push = std::nullopt);

    void check_scene_values(const ValueCheck& check);

    // The live enemies of the scene (active, enabled, hit points above 0), in scene order.
    static std::vector<EnemyDamage*> live_enemies(const Engine& engine);

  protected:
    // A live enemy is on the target finder's list (when the scene has one) until it dies.
    void start() override;
    void update() override;

  private:
    void die(DeathPath path, const std::optional<Push>& push);
    void fall_plainly();
    // The first frame after the ragdoll took over.
    void after_ragdoll_took_over();
    // A scene problem the death runs into, logged with the enemy's path.
    void report(const std::string& problem) const;

    bool ragdoll_step_pending_ = false;
    std::uint64_t ragdoll_frame_ = 0;
};

void register_enemy_damage();

}  // namespace vandor
