#pragma once

#include <vector>

#include "platform/math.hpp"
#include "platform/sdl/view_frustum.hpp"

namespace vandor {

class Engine;

// A point light as the mesh shader takes it: where it is, how far it reaches, its colour made
// linear and multiplied by its intensity, and for a spot light the direction it shines and the
// cosine of half its opening (-1 for a light all round).
struct SceneLight {
    Vec3 position{0.0f};
    float range = 1.0f;
    Vec3 color{1.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    float cos_half_angle = -1.0f;
};

// Every enabled PointLight of the scene that gives light now: after-dark lamps only when
// `lamps_lit`, none with no intensity.
std::vector<SceneLight> scene_lights(const Engine& engine, bool lamps_lit);

// The at most `count` lights whose reach touches the view, the nearest to `eye` first: nearest
// by the gap from the eye to the edge of the light's reach, so that a light the eye stands in
// comes before one merely close, then by the distance to the light itself.
std::vector<SceneLight> nearest_lights(std::vector<SceneLight> lights, const ViewFrustum& view,
                                       Vec3 eye, int count);

}  // namespace vandor
