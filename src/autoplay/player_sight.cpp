/*
 * Works out what a player could see and how their hands would move, from plain numbers and the
 * caller's clock. in_view and limit_turn keep no state. ReactionClock and AimError each hold their
 * own random generator, so their results depend on the seed and on the order of calls.
 */
#include "autoplay/player_sight.hpp"

#include <algorithm>
#include <cmath>

namespace vandor {

bool in_view(const ViewCone& view, const Vec3& point) {
    const Vec3 forward = glm::normalize(view.direction);
    const Vec3 to_point = point - view.eye;
    const float depth = glm::dot(to_point, forward);
    if (depth <= 0.0f) return false;
    // The picture has no roll: its sides stand upright about the world's up axis.
    const Vec3 up_world{0.0f, 1.0f, 0.0f};
    Vec3 right = glm::cross(up_world, forward);
    // Looking straight up or down leaves no sideways axis, and normalizing a zero vector would
    // spoil the comparisons below.
    if (glm::length(right) < 1e-4f) right = {1.0f, 0.0f, 0.0f};
    right = glm::normalize(right);
    const Vec3 up = glm::cross(forward, right);
    const float half_height = std::tan(glm::radians(view.vertical_fov_degrees) * 0.5f);
    const float half_width = half_height * view.aspect;
    return std::abs(glm::dot(to_point, right)) <= depth * half_width &&
           std::abs(glm::dot(to_point, up)) <= depth * half_height;
}

bool ReactionClock::noticed(std::uint64_t id, bool visible, double now) {
    if (!visible) {
        seen_since_.erase(id);
        return false;
    }
    // The map holds the moment the enemy may be acted on, drawn once: first seen at 10.0, it falls
    // between 10.25 and 10.4.
    auto [entry, fresh] = seen_since_.try_emplace(id, 0.0);
    if (fresh) {
        std::uniform_real_distribution<double> extra(0.0, kSpreadSeconds);
        entry->second = now + kMinimumSeconds + extra(random_);
    }
    return now >= entry->second;
}

Vec2 limit_turn(const Vec2& wanted, double seconds, float degrees_per_second) {
    const float most = degrees_per_second * static_cast<float>(seconds);
    const float size = glm::length(wanted);
    if (size <= most || size <= 0.0f) return wanted;
    // Wanting (8, 6) with 6 degrees allowed gives (4.8, 3.6).
    return wanted * (most / size);
}

Vec2 AimError::draw(float spread) {
    std::normal_distribution<float> error(0.0f, spread);
    return {error(random_), error(random_)};
}

void AimError::new_target(double now) {
    flick_ = draw(kFlickDegrees);
    acquired_at_ = now;
}

Vec2 AimError::at(double now) {
    if (now >= tremor_until_) {
        tremor_ = draw(kTremorDegrees);
        tremor_until_ = now + kTremorSeconds;
    }
    const auto settled = static_cast<float>(std::exp(-(now - acquired_at_) / kSettleSeconds));
    return flick_ * settled + tremor_;
}

}  // namespace vandor
