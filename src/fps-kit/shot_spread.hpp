#pragma once

#include "platform/math.hpp"

namespace vandor {

// The direction of one shot of a gun that scatters up to `spread_degrees` off its aim: from two
// numbers in 0..1 (`u` how far out, `v` which way round), spread evenly over the cone's opening.
// `aim` must be a unit vector; the result is one, within spread_degrees of it.
Vec3 spread_direction(const Vec3& aim, float spread_degrees, float u, float v);

// How the player stands and moves, as far as the aim cares.
struct Stance {
    float pace = 0.0f;  // horizontal speed as a share of the running speed, 0..1
    bool crouched = false;
    bool aiming = false;
};
// The share of a gun's spread the player's shots stray by: moving widens it (twice at a run),
// crouching and aiming down the sights narrow it.
float stance_spread(const Stance& stance);

// Firing widens a gun's spread for a moment: its bloom (0 settled, at most 1, which doubles the
// spread) grows with each shot and settles within about half a second of the last.
float bloom_after_shot(float bloom);
float settled_bloom(float bloom, float seconds);
inline float bloomed_spread(float spread, float bloom) {
    return spread * (1.0f + bloom);
}

// Half the gap of a crosshair drawn round `spread_degrees`, in units of a canvas `canvas_height`
// high, seen through a view `fov_degrees` high.
float crosshair_radius(float spread_degrees, float fov_degrees, float canvas_height);

}  // namespace vandor
