#include "fps-kit/shot_spread.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace vandor {

namespace {

// How much steadier a crouched or aiming player shoots, and how much wider at a run.
constexpr float kCrouchedSpread = 0.6f;
constexpr float kAimingSpread = 0.35f;
constexpr float kRunningSpread = 2.0f;
constexpr float kBloomPerShot = 0.35f;
constexpr float kBloomSettlePerSecond = 6.0f;  // an e-fold every sixth of a second

}  // namespace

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

float stance_spread(const Stance& stance) {
    const float moving = 1.0f + (kRunningSpread - 1.0f) * std::clamp(stance.pace, 0.0f, 1.0f);
    return moving * (stance.crouched ? kCrouchedSpread : 1.0f) *
           (stance.aiming ? kAimingSpread : 1.0f);
}

float bloom_after_shot(float bloom) {
    return std::min(1.0f, bloom + kBloomPerShot);
}

float settled_bloom(float bloom, float seconds) {
    return bloom * std::exp(-kBloomSettlePerSecond * std::max(0.0f, seconds));
}

float crosshair_radius(float spread_degrees, float fov_degrees, float canvas_height) {
    const float half_view = glm::radians(std::clamp(fov_degrees, 1.0f, 179.0f) * 0.5f);
    const float spread = glm::radians(std::clamp(spread_degrees, 0.0f, 89.0f));
    return 0.5f * canvas_height * std::tan(spread) / std::tan(half_view);
}

}  // namespace vandor
