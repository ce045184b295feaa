#pragma once

#include <cmath>

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vandor {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// Colour with components in 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), as designers expect.
Quat quat_from_euler_degrees(const Vec3& degrees);
Vec3 euler_degrees_from_quat(const Quat& q);

// The heading of a direction about the world's up axis, in degrees: 0 along +Z, 90 along +X.
inline float yaw_degrees(const Vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace vandor
