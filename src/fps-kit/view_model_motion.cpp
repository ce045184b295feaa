#include "fps-kit/view_model_motion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vandor {

namespace {

// How fast the kick, the raise, the bob and the sway settle, per second.
constexpr float kKickSettle = 14.0f;
constexpr float kRaiseSettle = 9.0f;
constexpr float kBobFollow = 8.0f;
constexpr float kSwaySettle = 9.0f;
// How far the drawn gun starts below its rest.
constexpr float kRaiseDrop = 0.25f;
// The reload: how far the gun drops and comes towards the player, and how far it turns nose
// down, to the left and rolls over.
constexpr Vec3 kReloadOffset{-0.03f, -0.12f, -0.06f};
constexpr Vec3 kReloadTurn{22.0f, -8.0f, 35.0f};
// The step cycle, radians per unit walked (a step about every 0.8 units).
constexpr float kStrideRadiansPerUnit = 3.9f;
// The steps' bob at walking pace: side to side and down, units; the roll, degrees. Aiming
// keeps this share of it; running shakes the gun at most this many times as hard.
constexpr float kBobSide = 0.012f, kBobDrop = 0.008f, kBobRoll = 1.2f;
constexpr float kSteadyBob = 0.3f, kMaxBob = 1.5f;
// The sway: how far the gun lags behind the view at most, degrees, and how far it moves to the
// side per degree, units.
constexpr float kMaxSway = 5.0f;
constexpr float kSwaySide = 0.002f;

float smoothstep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float settle(float value, float rate, float dt) {
    return value * std::exp(-rate * dt);
}

}  // namespace

void ViewModelMotion::drawn() {
    kick_ = 0.0f;
    lowered_ = 1.0f;
    sway_ = Vec2(0.0f);
    last_view_.reset();
}

void ViewModelMotion::advance(float dt, const ViewModelWalk& walk) {
    kick_ = settle(kick_, kKickSettle, dt);
    lowered_ = settle(lowered_, kRaiseSettle, dt);

    const float two_pi = 2.0f * std::numbers::pi_v<float>;
    stride_ = std::fmod(stride_ + walk.speed * dt * kStrideRadiansPerUnit, two_pi);
    const float wanted = std::min(kMaxBob, walk.pace) * (walk.steady ? kSteadyBob : 1.0f);
    bob_ = wanted + settle(bob_ - wanted, kBobFollow, dt);

    if (last_view_) {
        // The gun keeps pointing where the view was: it turns away by as much as the view
        // turned, the heading's turn taken the short way round.
        Vec2 turned = walk.view - *last_view_;
        turned.x = std::remainder(turned.x, 360.0f);
        sway_ -= turned;
    }
    last_view_ = walk.view;
    sway_ = glm::clamp(Vec2(settle(sway_.x, kSwaySettle, dt), settle(sway_.y, kSwaySettle, dt)),
                       Vec2(-kMaxSway), Vec2(kMaxSway));
}

ViewModelPose ViewModelMotion::pose(std::optional<float> reload,
                                    const ViewModelRecoil& recoil) const {
    ViewModelPose pose;
    pose.offset = Vec3(0.0f, -kRaiseDrop * lowered_, -recoil.distance * kick_);
    pose.turn = Vec3(-recoil.angle * kick_, 0.0f, 0.0f);

    if (reload) {
        // Down over the first quarter, held while the magazine changes (with a jolt as the new
        // one goes in, at two thirds), back up over the last quarter.
        const float t = *reload;
        const float down = smoothstep(0.0f, 0.25f, t) * (1.0f - smoothstep(0.75f, 1.0f, t));
        const float jolt = down * std::exp(-std::pow((t - 0.66f) / 0.05f, 2.0f));
        pose.offset += down * kReloadOffset + Vec3(0.0f, 0.02f * jolt, 0.0f);
        pose.turn += down * kReloadTurn + Vec3(-4.0f * jolt, 0.0f, 0.0f);
    }

    pose.offset += bob_ * Vec3(kBobSide * std::sin(stride_),
                               -kBobDrop * (0.5f - 0.5f * std::cos(2.0f * stride_)), 0.0f);
    pose.turn.z += bob_ * kBobRoll * std::sin(stride_);

    pose.turn += Vec3(-sway_.y, sway_.x, 0.0f);
    pose.offset.x += kSwaySide * sway_.x;
    return pose;
}

}  // namespace vandor
