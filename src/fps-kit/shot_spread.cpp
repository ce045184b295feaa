#include "fps-kit/shot_spread.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace vandor {

Vec3 spread_direction(const Vec3& aim, float spread_degrees, float u, float v) {
    const float half_angle = glm::radians(std::clamp(spread_degrees, 0.0f, 89.0f));
    if (half_angle <= 0.0f) return aim;
    // Any two axes square to the aim span the cone's opening.
    const Vec3 helper = std::abs(aim.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 side = glm::normalize(glm::cross(helper, aim));
    const Vec3 lift = glm::cross(aim, side);
    // The square root spreads the shots evenly over the disc instead of crowding the middle.
    const float off = std::tan(half_angle) * std::sqrt(std::clamp(u, 0.0f, 1.0f));
    const float round = 2.0f * std::numbers::pi_v<float> * v;
    return glm::normalize(aim + off * (std::cos(round) * side + std::sin(round) * lift));
}

}  // namespace vandor
