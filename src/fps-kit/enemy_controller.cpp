#include "fps-kit/enemy_controller.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void EnemyController::spawn() {
    current_waypoint_ = first_waypoint;
}

void EnemyController::move_to(const Vec3& position, bool run) {
    destination_ = position;
    running_ = run;
}

void register_enemy_controller() {
    TypeRegistry::global()
        .component<EnemyController>("EnemyController")
        .field("spawned", &EnemyController::spawned)
        .field("hunt_player", &EnemyController::hunt_player)
        .field("waypoints", &EnemyController::waypoints)
        .field("patrol", &EnemyController::patrol)
        .field("stand_watch", &EnemyController::stand_watch)
        .field("first_waypoint", &EnemyController::first_waypoint);
}

}  // namespace vandor
