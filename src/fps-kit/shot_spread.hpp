#pragma once

#include "platform/math.hpp"

namespace vandor {

// The direction of one shot of a gun that scatters up to `spread_degrees` off its aim: from two
// numbers in 0..1 (`u` how far out, `v` which way round), spread evenly over the cone's opening.
// `aim` must be a unit vector; the result is one, within spread_degrees of it.
Vec3 spread_direction(const Vec3& aim, float spread_degrees, float u, float v);

}  // namespace vandor
