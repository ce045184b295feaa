/*
 * Answers whether a point is in view, what a ray meets first and how likely a shot is to hit,
 * keeping no state between calls. The view cone and the hit chance are plain arithmetic;
 * `clear_line` relies on `first_solid`, which casts one ray after another through the physics
 * world.
 */
#include "fps-kit/enemy_senses.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/game_object.hpp"
#include "platform/physics/physics_world.hpp"

namespace vandor::enemy_senses {

namespace {

Vec3 flat(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}

constexpr int kMostSeenThrough = 8;
constexpr float kSeeThroughStep = 0.01f;

// x / (x + k) for the falloffs: 1 at 0, a half at k, towards 0 beyond.
float halved_at(float amount, float half) {
    // Keeps 0 / 0 out of the division below: with no half distance, any positive amount gives 0.
    if (half <= 0.0f) return amount > 0.0f ? 0.0f : 1.0f;
    return half / (half + std::max(amount, 0.0f));
}

}  // namespace

bool in_view_cone(const Vec3& eye, const Vec3& forward, float view_angle, float range,
                  const Vec3& point) {
    const Vec3 to_point = point - eye;
    // Range is measured in all three dimensions, height included, although the angle below ignores
    // height.
    if (glm::length(to_point) > range) return false;
    const Vec3 bearing = flat(to_point);
    const Vec3 facing = flat(forward);
    const float bearing_length = glm::length(bearing);
    if (bearing_length < 1e-4f) return true;  // straight above or below: right there
    // Looking straight up or down leaves no horizontal facing to compare with.
    if (glm::length(facing) < 1e-4f) return false;
    const float cos_angle = glm::dot(bearing / bearing_length, glm::normalize(facing));
    // An angle of 90 gives a half opening of 45 degrees and a limit of about 0.707; 360 gives -1,
    // which every bearing meets.
    const float half_opening = glm::radians(std::clamp(view_angle, 0.0f, 360.0f) * 0.5f);
    return cos_angle >= std::cos(half_opening) - 1e-6f;
}

std::optional<RayHit> first_solid(PhysicsWorld& world, const GameObject& looker, const Vec3& from,
                                  const Vec3& direction, float max_distance,
                                  SeeThrough see_through) {
    QueryFilter filter;
    filter.ignore = &looker;
    float travelled = 0.0f;
    // A few bodies in a row at the most (a squad in file); past that the line counts as blocked.
    for (int passed = 0; passed <= kMostSeenThrough; ++passed) {
        // With a limit of 10 and an ally passed at 3, the next ray starts at 3.01 and has 6.99
        // left. A wall 2 further on is then reported at 5.01.
        const Vec3 start = from + direction * travelled;
        auto hit = world.raycast(start, direction, max_distance - travelled, filter);
        // The ninth hit is returned whatever it is, which bounds the number of raycasts.
        if (!hit || !hit->object || !see_through || !see_through(*hit->object) ||
            passed == kMostSeenThrough) {
            if (hit) hit->distance += travelled;
            return hit;
        }
        // On again from just inside what it passed: a ray leaves a shape it starts in.
        travelled += hit->distance + kSeeThroughStep;
        if (travelled >= max_distance) return std::nullopt;
    }
    return std::nullopt;
}

bool clear_line(PhysicsWorld& world, const GameObject& looker, const Vec3& eye, const Vec3& point,
                const GameObject& target, SeeThrough see_through) {
    const Vec3 to_point = point - eye;
    const float distance = glm::length(to_point);
    if (distance < 1e-4f) return true;
    // The extra 0.5 lets the ray reach a surface slightly behind `point`. Meeting nothing at all
    // counts as not clear, so `point` should lie on or near the target's collider.
    const auto hit =
        first_solid(world, looker, eye, to_point / distance, distance + 0.5f, see_through);
    if (!hit || !hit->object) return false;
    return hit->object == &target || hit->object->is_descendant_of(target);
}

float hit_chance(const Accuracy& accuracy, float distance, float target_speed) {
    // With the default accuracy, a target 15 units away moving at 4 gives 0.9 * 0.5 * 0.5 = 0.225.
    const float chance = std::clamp(accuracy.at_point_blank, 0.0f, 1.0f) *
                         halved_at(distance, accuracy.half_distance) *
                         halved_at(target_speed, accuracy.half_speed);
    return std::clamp(chance, 0.0f, 1.0f);
}

}  // namespace vandor::enemy_senses
