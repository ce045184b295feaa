#pragma once

#include "platform/math.hpp"

namespace vandor {

// Where the sun's shadow map lies this frame: a square of the light's view over the part of the
// camera's view nearer than `distance`, deep enough towards the light to hold what stands
// between the sun and that part of the world.
struct ShadowFit {
    // World to the shadow map's clip space (-1..1 on every axis).
    glm::mat4 view_projection{1.0f};
    // The size of one texel of the map in world units.
    float texel = 0.0f;
};

// Fits a shadow map of `texels` square to the camera (`projection` and `view` as drawn) up to
// `distance`, for light shining along `light_direction`. The square is the bounding sphere of
// that part of the view, so it keeps its size as the camera turns, and it moves in whole texels,
// so that shadow edges stand still while the camera moves.
ShadowFit fit_shadow_to_view(const glm::mat4& projection, const glm::mat4& view, float distance,
                             Vec3 light_direction, int texels);

}  // namespace vandor
