#include "platform/sdl/shadow_fit.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace vandor {

namespace {

// How far beyond the fitted part of the view, towards the light, shadow casters still count.
constexpr float kCasterReach = 80.0f;

// The clip-space depth (-1..1) of a point `depth` units in front of a perspective camera.
float ndc_depth(const glm::mat4& projection, float depth) {
    const glm::vec4 clip = projection * glm::vec4(0.0f, 0.0f, -depth, 1.0f);
    return clip.z / clip.w;
}

}  // namespace

ShadowFit fit_shadow_to_view(const glm::mat4& projection, const glm::mat4& view, float distance,
                             Vec3 light_direction, int texels) {
    // The eight corners of the view from its near plane to `distance`, in the world.
    const glm::mat4 to_world = glm::inverse(projection * view);
    const float far_z = std::min(ndc_depth(projection, distance), 1.0f);
    std::array<Vec3, 8> corners;
    Vec3 centre(0.0f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? far_z : -1.0f,
                            1.0f);
        const glm::vec4 world = to_world * ndc;
        corners[static_cast<std::size_t>(i)] = Vec3(world) / world.w;
        centre += corners[static_cast<std::size_t>(i)] / 8.0f;
    }
    float radius = 0.0f;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounded up, so that float noise in the corners cannot change the map's scale.
    radius = std::ceil(radius * 16.0f) / 16.0f;

    const Vec3 direction = glm::normalize(light_direction);
    const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const glm::mat4 turn = glm::lookAt(Vec3(0.0f), direction, up);
    ShadowFit fit;
    fit.texel = 2.0f * radius / static_cast<float>(std::max(texels, 1));
    // The centre in the light's turned space, moved to the nearest whole texel across.
    Vec3 at = Vec3(turn * glm::vec4(centre, 1.0f));
    at.x = std::round(at.x / fit.texel) * fit.texel;
    at.y = std::round(at.y / fit.texel) * fit.texel;
    const glm::mat4 projection_of_light =
        glm::ortho(at.x - radius, at.x + radius, at.y - radius, at.y + radius,
                   -at.z - radius - kCasterReach, -at.z + radius);
    fit.view_projection = projection_of_light * turn;
    return fit;
}

}  // namespace vandor
