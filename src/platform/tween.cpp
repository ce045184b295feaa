/*
 * Runs timed moves of single position coordinates. move_to picks or adds the tween for an axis and
 * begin records the start value; update then adds game time each frame, maps the elapsed share
 * through ease and writes the coordinate until the time is up. Each axis has its own tween, so
 * moves on different axes run side by side.
 */
#include "platform/tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.hpp"
#include "platform/object_position.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

float ease(EaseType type, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::EaseOutElastic: {
            // The curve at t = 1 is still slightly off 1, so both ends are returned exactly.
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // Swings about the target every 0.3 of the time, damped by 2^-10t to a thousandth.
            constexpr float kPeriod = 0.3f;
            constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
            // The sine is zero at t = 0.075, where the target is first reached; at 0.15 it is 1
            // and the result is 1 + 2^-1.5, about 1.35.
            return std::pow(2.0f, -10.0f * t) * std::sin((t - kPeriod / 4.0f) * kTwoPi / kPeriod) +
                   1.0f;
        }
    }
    return t;
}

void MoveTween::begin(const MoveRequest& request) {
    request_ = request;
    // Must follow the assignment above, since coordinate reads the axis and the space from
    // request_.
    from_ = coordinate();
    elapsed_ = 0.0;
    moving_ = true;
    ++requests;
}

void MoveTween::update() {
    if (!moving_) return;
    elapsed_ += engine().clock().delta_time();
    const bool done = elapsed_ + kTimeEpsilon >= request_.seconds;
    // A duration of zero or less counts as done, so it never reaches the division.
    const float share = done ? 1.0f : static_cast<float>(elapsed_ / request_.seconds);
    set_coordinate(from_ + (request_.to - from_) * ease(request_.ease, share));
    if (done) moving_ = false;
}

float MoveTween::coordinate() const {
    GameObject& o = game_object();
    const Vec3 p = request_.local ? local_position_of(o) : world_position_of(o);
    return p[static_cast<int>(request_.axis)];
}

void MoveTween::set_coordinate(float value) {
    GameObject& o = game_object();
    // Reads the whole position afresh so that what other tweens wrote to the other axes is kept.
    Vec3 p = request_.local ? local_position_of(o) : world_position_of(o);
    p[static_cast<int>(request_.axis)] = value;
    if (request_.local)
        set_local_position_of(o, p);
    else
        set_world_position_of(o, p);
}

MoveTween& move_to(GameObject& target, const MoveRequest& request) {
    MoveTween* tween = nullptr;
    // Matches on the axis alone, so a world move also replaces a local one, and a finished tween
    // is reused.
    for (const auto& c : target.components())
        if (auto* t = dynamic_cast<MoveTween*>(c.get()); t && t->request().axis == request.axis)
            tween = t;
    if (!tween) tween = &target.add_component<MoveTween>();
    tween->begin(request);
    return *tween;
}

void register_move_tween() {
    TypeRegistry::global()
        .component<MoveTween>("MoveTween")
        .field("requests", &MoveTween::requests);
}

}  // namespace vandor
