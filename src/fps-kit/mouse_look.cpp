/*
 * Keeps the view as a yaw and a pitch in degrees and writes the camera's local rotation from them.
 * Mouse movement adds to the two angles, while looking at a point or a heading replaces them; both
 * ways clamp the pitch before applying it.
 */
#include "fps-kit/mouse_look.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {

// The same angle in -180..180 degrees.
float signed_degrees(float degrees) {
    // 350 becomes -10; without this a view tilted slightly up would be clamped as if it looked far
    // down.
    return std::remainder(degrees, 360.0f);
}

float clamp_pitch(float pitch, float max_pitch) {
    // A negative max_pitch counts as 0, since std::clamp needs its lower bound not above its
    // upper.
    const float limit = std::max(0.0f, max_pitch);
    return std::clamp(pitch, -limit, limit);
}

}  // namespace

void MouseLook::start() {
    // The view starts where the scene points it.
    const Vec3 euler = transform().local_euler_angles();
    pitch_ = clamp_pitch(signed_degrees(euler.x), max_pitch);
    yaw_ = signed_degrees(euler.y);
}

void MouseLook::turn(const Input& input, float scale) {
    if (!input.look_mode()) return;
    yaw_ = signed_degrees(yaw_ + input.look.x * scale);
    pitch_ = clamp_pitch(pitch_ - input.look.y * scale, max_pitch);
    apply();
}

void MouseLook::look_at(const Vec3& point) {
    look_along(point - transform().position());
}

void MouseLook::face_heading(float heading) {
    const float radians = glm::radians(heading);
    look_along(Vec3(std::sin(radians), 0.0f, std::cos(radians)));
}

void MouseLook::look_along(Vec3 direction) {
    // A point at the camera itself gives no direction to normalize, so the view stays as it is.
    if (glm::length(direction) < 1e-5f) return;
    // Yaw and pitch are the camera's own, measured in its parent's axes.
    if (const GameObject* parent = game_object().parent())
        direction = glm::inverse(parent->transform().rotation()) * direction;
    direction = glm::normalize(direction);
    yaw_ = yaw_degrees(direction);
    // Negated because positive pitch looks down: a direction with y 0.5 gives -30. The inner clamp
    // keeps rounding from pushing asin out of its range.
    pitch_ = clamp_pitch(-glm::degrees(std::asin(std::clamp(direction.y, -1.0f, 1.0f))), max_pitch);
    apply();
}

void MouseLook::apply() {
    transform().set_local_rotation(quat_from_euler_degrees(Vec3(pitch_, yaw_, 0.0f)));
}

void register_mouse_look() {
    TypeRegistry::global()
        .component<MouseLook>("MouseLook")
        .field("max_pitch", &MouseLook::max_pitch);
}

}  // namespace vandor
