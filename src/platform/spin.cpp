/*
 * Turns the object by one running angle applied afresh to the rotation kept in awake, so rounding
 * errors do not build up in the rotation from frame to frame.
 */
#include "platform/spin.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void Spin::awake() {
    start_ = transform().local_rotation();
}

void Spin::update() {
    const float length = glm::length(axis);
    // A zero axis gives no direction and would divide by zero below.
    if (length <= 0.0f) return;
    angle_ = std::fmod(angle_ + speed * engine().clock().unscaled_delta_time(), 360.0);
    const Quat turn = glm::angleAxis(glm::radians(static_cast<float>(angle_)), axis / length);
    transform().set_local_rotation(turn * start_);
}

void register_spin() {
    TypeRegistry::global()
        .component<Spin>("Spin")
        .field("axis", &Spin::axis)
        .field("speed", &Spin::speed, {-360, 360});
}

}  // namespace vandor
