/*
 * Turns the object's own movement into swinging limbs. Each update measures the level ground
 * covered since the frame before, moves the walk cycle on by that distance, eases the swing's size
 * toward the present speed, and lets pose_limbs write the result as local rotations. start notes
 * the position first, so the first update measures from there and not from the origin.
 */
#include "fps-kit/walk_motion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {

// How quickly the swing follows the walking speed: a full swing from about this many units per
// second, and the share of the gap it closes per second.
constexpr float kFullSwingSpeed = 1.5f;
constexpr float kEasing = 6.0f;

void swing_limb(const ObjectRef& limb, float degrees) {
    if (GameObject* o = limb.get())
        o->transform().set_local_rotation(quat_from_euler_degrees(Vec3(degrees, 0.0f, 0.0f)));
}

}  // namespace

void WalkMotion::on_enable() {
    // Forgetting the last pose makes the next update write the limbs again, even when the leg
    // angle comes out the same.
    posed_leg_.reset();
}

void WalkMotion::start() {
    last_position_ = transform().position();
}

void WalkMotion::update() {
    const float dt = static_cast<float>(engine().clock().delta_time());
    if (dt <= 0.0f) return;
    const Vec3 position = transform().position();
    Vec3 moved = position - last_position_;
    moved.y = 0.0f;
    last_position_ = position;
    const float covered = glm::length(moved);
    // The cycle runs on distance, not time: with a stride of 1.6, covering 0.4 units adds a
    // quarter turn. fmod keeps the phase small, so a long walk costs it no precision. A stride of
    // zero or less holds the phase still and avoids the division.
    if (stride > 0.0f)
        phase_ = std::fmod(phase_ + covered / stride * 2.0f * std::numbers::pi_v<float>,
                           2.0f * std::numbers::pi_v<float>);
    const float wanted = std::clamp(covered / dt / kFullSwingSpeed, 0.0f, 1.0f);
    // The cap at 1 keeps a long frame from overshooting: at 0.05 s the gap closes by 30%, and from
    // about 0.17 s on it closes fully.
    amount_ += (wanted - amount_) * std::min(1.0f, kEasing * dt);
    pose_limbs();
}

void WalkMotion::pose_limbs() {
    const float leg = swing * amount_ * std::sin(phase_);
    if (posed_leg_ == leg) return;
    posed_leg_ = leg;
    swing_limb(left_leg, leg);
    swing_limb(right_leg, -leg);
    swing_limb(left_arm, -leg * arm_share);
    swing_limb(right_arm, leg * arm_share);
}

void register_walk_motion() {
    TypeRegistry::global()
        .component<WalkMotion>("WalkMotion")
        .field("left_leg", &WalkMotion::left_leg)
        .field("right_leg", &WalkMotion::right_leg)
        .field("left_arm", &WalkMotion::left_arm)
        .field("right_arm", &WalkMotion::right_arm)
        .field("swing", &WalkMotion::swing)
        .field("arm_share", &WalkMotion::arm_share)
        .field("stride", &WalkMotion::stride);
}

}  // namespace vandor
