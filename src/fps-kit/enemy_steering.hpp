#pragma once

#include <optional>

#include "platform/math.hpp"

namespace vandor {

class GameObject;
class PhysicsWorld;

// Finds the way for a walking enemy: straight at its goal while that way is free, otherwise the
// free heading closest to it, keeping to one side of an obstacle until the straight way opens
// again (so it walks round a wall instead of dithering in front of it). Ways are tried with
// short capsule sweeps against the scenery, the player and other enemies, a few times a second.
class Steering {
  public:
    static constexpr float kProbeDistance = 1.0f;
    static constexpr double kDecisionSeconds = 0.2;
    static constexpr double kBlockedDecisionSeconds = 0.05;

    struct Body {
        float radius = 0.4f;
        float height = 1.8f;
        float step_offset = 0.35f;  // what it steps over is no obstacle
    };

    // The horizontal unit heading to walk now, or none when every way is blocked. `walker`'s
    // subtree is passed through; `now` is game time. `blocked` says the last move met a wall,
    // which asks for a new decision at once.
    std::optional<Vec3> heading(PhysicsWorld& world, const GameObject& walker, const Body& body,
                                const Vec3& position, const Vec3& goal, double now, bool blocked);
    // Forgets the side it kept to and decides afresh at the next call.
    void reset();
    // Decides afresh at the next call, trying the other side of the obstacle first.
    void try_other_side();

  private:
    bool free_way(PhysicsWorld& world, const GameObject& walker, const Body& body,
                  const Vec3& position, const Vec3& direction) const;

    std::optional<Vec3> chosen_;
    double next_decision_ = -1.0e9;
    double last_decision_ = -1.0e9;
    int side_ = 0;  // +1 or -1 while it keeps to one side of an obstacle
};

// Notices a walker that is getting nowhere: over each window of kWindowSeconds of walking it must
// cover a share of the ground its speed would have covered (or it is pushing against something),
// and within kGiveUpSeconds it must come closer to its goal than it has been (or it is going
// round in circles).
class ProgressWatch {
  public:
    static constexpr double kWindowSeconds = 1.0;
    static constexpr float kRequiredShare = 0.25f;
    static constexpr double kGiveUpSeconds = 6.0;
    static constexpr float kCloser = 0.5f;  // units that count as coming closer

    enum class Verdict { Fine, NoHeadway, NoProgress };

    // Called on every step the walker tries to walk at `speed`, `goal_distance` from its goal.
    Verdict check(const Vec3& position, float goal_distance, float speed, double now);
    // Starts afresh (the walker stopped, or took a new goal).
    void reset() { window_start_.reset(); }

  private:
    std::optional<double> window_start_;
    Vec3 start_position_{0.0f};
    float expected_ = 0.0f;
    double last_time_ = 0.0;
    float best_distance_ = 0.0f;
    double best_at_ = 0.0;
};

}  // namespace vandor
