#pragma once

#include <cstdint>
#include <random>
#include <unordered_map>

#include "platform/math.hpp"

namespace vandor {

// The limits of a player's eyes and hands, as rules the human-limited bot keeps to.

// What the player's view takes in: the eye, where it looks, and the drawn picture's opening.
struct ViewCone {
    Vec3 eye{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    float vertical_fov_degrees = 60.0f;
    float aspect = 16.0f / 9.0f;  // width over height of the picture
};

// True when `point` lies in front of the eye and inside the picture's edges.
bool in_view(const ViewCone& view, const Vec3& point);

// The pause between first seeing an enemy and acting on it. Each enemy that comes into view
// starts its own clock with a delay drawn once for that sighting; it stays noticed while it
// stays in view, and one that drops out of view is new again the next time it shows.
class ReactionClock {
  public:
    static constexpr double kMinimumSeconds = 0.25;
    // The extra delay a sighting may take on top of the minimum, drawn evenly.
    static constexpr double kSpreadSeconds = 0.15;

    explicit ReactionClock(std::uint64_t seed) : random_(seed) {}

    // Reports the enemy `id` in view (or not) at `now`; true once the bot may act on it.
    bool noticed(std::uint64_t id, bool visible, double now);
    // Forgets every sighting (a new level).
    void clear() { seen_since_.clear(); }

  private:
    std::mt19937_64 random_;
    std::unordered_map<std::uint64_t, double> seen_since_;  // when each enemy may be acted on
};

// The largest turn of the view in one frame of `seconds`, in degrees.
inline constexpr float kMaxTurnDegreesPerSecond = 360.0f;
// `wanted` (yaw, pitch in degrees) held to a turn of at most `degrees_per_second` over `seconds`,
// keeping its direction.
Vec2 limit_turn(const Vec2& wanted, double seconds, float degrees_per_second);

// How far a player's aim strays from what they aim at, in degrees of yaw and pitch: a flick onto a
// new target lands off by a few degrees and settles over a fraction of a second, and a small
// tremor stays. Seeded, so a run plays the same every time.
class AimError {
  public:
    static constexpr float kFlickDegrees = 3.0f;    // spread of the first landing
    static constexpr double kSettleSeconds = 0.35;  // the flick's error falls by e in this time
    static constexpr float kTremorDegrees = 0.3f;   // spread of the steady hand
    static constexpr double kTremorSeconds = 0.15;  // how often the tremor changes

    explicit AimError(std::uint64_t seed) : random_(seed) {}

    // A new target, acquired at `now`: a fresh flick.
    void new_target(double now);
    // The error to add to the aim at `now`.
    Vec2 at(double now);

  private:
    Vec2 draw(float spread);

    std::mt19937_64 random_;
    Vec2 flick_{0.0f};
    double acquired_at_ = 0.0;
    Vec2 tremor_{0.0f};
    double tremor_until_ = -1.0;
};

}  // namespace vandor
