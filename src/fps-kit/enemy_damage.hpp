#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fps-kit/hit.hpp"
#include "fps-kit/ragdoll.hpp"
#include "platform/component.hpp"

namespace vandor {

class Engine;
class ValueCheck;

// How an enemy goes down. Ragdoll: through its ragdoll when it has a usable one, otherwise the
// plain way. Plain: the plain way even when it has a ragdoll.
enum class DeathPath { Ragdoll, Plain };

// An enemy's hit points and death. Its life and death are reported to the installed
// KillListener (fps-kit/kill_listener.hpp) in the order that interface states. The enemy's AI
// (EnemyController) stops with the death and tells its spawner.
class EnemyDamage : public Component {
  public:
    static constexpr float kKillCameraTimeScale = 0.1f;
    static constexpr const char* kKillCameraName = "RotateCamera";
    static constexpr const char* kPlainDeathLine = "Enemy killedddddd";
    // How high above the ground a body that fell the plain way lies, at its middle.
    static constexpr float kLyingHeight = 0.2f;

    float hit_points = 100.0f;
    // The level has told the player where this enemy is (a boss, a wave as it arrives): the HUD
    // marks it whether the player has seen it or not. Set at run time by whoever placed it.
    bool announced = false;

    bool alive() const { return hit_points > 0.0f; }
    // Takes `damage` off the hit points. The hit that takes them from above 0 to 0 or below is
    // the enemy's death; later hits change the hit points only. True for the fatal hit. The
    // fatal `hit` (when damage came from one) pushes the ragdoll when one takes over and is
    // reported with the kill, as a head shot when `head_shot`.
    bool take_damage(float damage, DeathPath path = DeathPath::Ragdoll,
                     const std::optional<Hit>& hit = std::nullopt, bool head_shot = false);
    // Slow motion and the kill camera, the enemy's child named kKillCameraName.
    void start_kill_camera();
    // A scene problem the enemy runs into, logged with its path.
    void report(const std::string& problem) const;

    void check_scene_values(const ValueCheck& check);

    // The live enemies of the scene (active, enabled, hit points above 0), in scene order.
    static std::vector<EnemyDamage*> live_enemies(const Engine& engine);

  protected:
    // A live enemy appears to the kill listener.
    void start() override;
    void update() override;

  private:
    void die(DeathPath path, const std::optional<Hit>& hit, bool head_shot);
    void fall_plainly();

    bool ragdoll_step_pending_ = false;
    std::uint64_t ragdoll_frame_ = 0;
};

void register_enemy_damage();

}  // namespace vandor
