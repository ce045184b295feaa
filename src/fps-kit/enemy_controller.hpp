#pragma once

#include <cstdint>
#include <optional>

#include "fps-kit/enemy_spawner.hpp"
#include "fps-kit/waypoint_group.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// An enemy's orders: its patrol route, how it behaves on it and where it was told to go. This is
// what spawners and scenes set up; the enemy AI reads these orders every frame to patrol the
// route from current_waypoint, stand watch, hunt the player and run or walk to a destination,
// and tells its spawner when the enemy dies.
class EnemyController : public Component {
  public:
    // The spawner that created this enemy; empty for enemies placed in the scene.
    Ref<EnemySpawner> spawner;
    // Created at run time by a spawner rather than placed in the scene.
    bool spawned = false;
    // Goes after the player instead of keeping to its route.
    bool hunt_player = false;
    Ref<WaypointGroup> waypoints;
    // Walks its route; otherwise it stays where it is until it sees the player.
    bool patrol = true;
    // Holds its position and looks out.
    bool stand_watch = false;
    // The waypoint its route starts from when it spawns.
    std::int32_t first_waypoint = 0;

    // The waypoint it walks to next.
    std::int32_t current_waypoint() const { return current_waypoint_; }
    // Where it was last told to go, and whether running; empty until it is told.
    const std::optional<Vec3>& destination() const { return destination_; }
    bool running() const { return running_; }

    // The enemy enters play: its route starts again from first_waypoint.
    void spawn();
    // Orders the enemy to `position`, running when `run` is true.
    void move_to(const Vec3& position, bool run);
    // A shot or blast was heard from `position` (see make_noise).
    void hear(const Vec3& position) { heard_ = position; }
    // Where the last noise it heard came from; empty until it hears one.
    const std::optional<Vec3>& heard() const { return heard_; }

  private:
    std::int32_t current_waypoint_ = 0;
    std::optional<Vec3> destination_;
    bool running_ = false;
    std::optional<Vec3> heard_;
};

void register_enemy_controller();

}  // namespace vandor
