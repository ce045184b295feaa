#include "fps-kit/enemy_steering.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/physics_world.hpp"

namespace vandor {

namespace {

// Headings tried after the straight one, in degrees off it, nearest first.
constexpr float kDetours[] = {30.0f, 60.0f, 90.0f, 120.0f, 150.0f};

Vec3 turned(const Vec3& direction, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return Vec3(direction.x * c + direction.z * s, 0.0f, -direction.x * s + direction.z * c);
}

}  // namespace

bool Steering::free_way(PhysicsWorld& world, const GameObject& walker, const Body& body,
                        const Vec3& position, const Vec3& direction) const {
    // The capsule lifted by the step height, so that the ground and what it steps over are no
    // obstacles.
    const float lift = std::min(body.step_offset, body.height - 2.0f * body.radius);
    const Vec3 from = position + Vec3(0.0f, lift * 0.5f, 0.0f);
    QueryFilter filter;
    filter.layers = physics_layer::kStatic | physics_layer::kKinematic;
    filter.ignore = &walker;
    return !world.sweep_capsule(body.radius, body.height - lift, from,
                                from + direction * kProbeDistance, filter);
}

std::optional<Vec3> Steering::heading(PhysicsWorld& world, const GameObject& walker,
                                      const Body& body, const Vec3& position, const Vec3& goal,
                                      double now, bool blocked) {
    Vec3 straight = goal - position;
    straight.y = 0.0f;
    if (glm::length(straight) < 1e-4f) return std::nullopt;
    straight = glm::normalize(straight);
    // Meeting a wall brings the next decision forward, but a crowd pressing on one another does
    // not decide on every frame.
    const double due = blocked ? last_decision_ + kBlockedDecisionSeconds : next_decision_;
    if (now < due) return chosen_;
    last_decision_ = now;
    next_decision_ = now + kDecisionSeconds;

    if (free_way(world, walker, body, position, straight)) {
        side_ = 0;
        return chosen_ = straight;
    }
    const auto try_way = [&](float detour, int side) {
        const Vec3 way = turned(straight, detour * static_cast<float>(side));
        if (!free_way(world, walker, body, position, way)) return false;
        side_ = side;
        chosen_ = way;
        return true;
    };
    if (side_ != 0) {
        // Going round an obstacle: every way on that side before turning back.
        for (const int side : {side_, -side_})
            for (const float detour : kDetours)
                if (try_way(detour, side)) return chosen_;
    } else {
        // A new obstacle: the way nearest the straight one, on either side.
        for (const float detour : kDetours)
            for (const int side : {1, -1})
                if (try_way(detour, side)) return chosen_;
    }
    chosen_.reset();
    return std::nullopt;
}

void Steering::reset() {
    chosen_.reset();
    next_decision_ = -1.0e9;
    last_decision_ = -1.0e9;
    side_ = 0;
}

void Steering::try_other_side() {
    side_ = side_ != 0 ? -side_ : -1;
    chosen_.reset();
    next_decision_ = -1.0e9;
    last_decision_ = -1.0e9;
}

ProgressWatch::Verdict ProgressWatch::check(const Vec3& position, float goal_distance, float speed,
                                            double now) {
    if (!window_start_ || now < last_time_) {
        window_start_ = now;
        start_position_ = position;
        expected_ = 0.0f;
        last_time_ = now;
        best_distance_ = goal_distance;
        best_at_ = now;
        return Verdict::Fine;
    }
    expected_ += speed * static_cast<float>(now - last_time_);
    last_time_ = now;
    if (goal_distance < best_distance_ - kCloser) {
        best_distance_ = goal_distance;
        best_at_ = now;
    }
    if (now - best_at_ >= kGiveUpSeconds) return Verdict::NoProgress;
    if (now - *window_start_ < kWindowSeconds) return Verdict::Fine;
    Vec3 covered = position - start_position_;
    covered.y = 0.0f;
    const bool no_headway = glm::length(covered) < expected_ * kRequiredShare;
    window_start_ = now;
    start_position_ = position;
    expected_ = 0.0f;
    return no_headway ? Verdict::NoHeadway : Verdict::Fine;
}

}  // namespace vandor
