#pragma once

#include <optional>

#include "platform/math.hpp"
#include "platform/physics/physics_world.hpp"

namespace vandor {

class GameObject;

// The rules by which an enemy notices and hits the player, kept apart from its behaviour so that
// they can be tuned and tested on their own.
namespace enemy_senses {

// `point` lies within `range` of `eye` and inside the cone of `view_angle` degrees (the whole
// opening) about `forward`. Only the horizontal bearing counts, so a player on a roof or in a
// pit is still in view.
bool in_view_cone(const Vec3& eye, const Vec3& forward, float view_angle, float range,
                  const Vec3& point);

// Objects a line of sight or a shot passes through (an ally's body, for an enemy); null: none.
using SeeThrough = bool (*)(const GameObject& object);

// The first solid a ray from `from` meets within `max_distance`, passing through the looker's own
// subtree and through whatever `see_through` lets pass; `distance` is measured from `from`.
std::optional<RayHit> first_solid(PhysicsWorld& world, const GameObject& looker, const Vec3& from,
                                  const Vec3& direction, float max_distance,
                                  SeeThrough see_through = nullptr);

// The first solid on the straight line from `eye` to `point` belongs to `target` (the object or
// its subtree): nothing stands in between. The looker's own subtree, `looker`, is passed through,
// and so is what `see_through` lets pass.
bool clear_line(PhysicsWorld& world, const GameObject& looker, const Vec3& eye, const Vec3& point,
                const GameObject& target, SeeThrough see_through = nullptr);

// How a shot's chance to hit falls off: halved at `half_distance` units and halved again by a
// target moving at `half_speed` units per second.
struct Accuracy {
    float at_point_blank = 0.9f;  // chance against a target that stands, at no distance
    float half_distance = 15.0f;
    float half_speed = 4.0f;
};

// The chance in 0..1 that a shot at a target `distance` units away, moving at `target_speed`,
// hits it.
float hit_chance(const Accuracy& accuracy, float distance, float target_speed);

}  // namespace enemy_senses

}  // namespace vandor
