/*
 * Gathers the point lights that shine in the scene and narrows them to the few that matter most
 * for one view. scene_lights turns components into plain values; nearest_lights drops those whose
 * sphere of reach is out of view, then orders the rest by how far the eye is from the edge of that
 * reach.
 */
#include "platform/sdl/light_selection.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine.hpp"
#include "platform/reflection.hpp"
#include "platform/render/point_light.hpp"

namespace vandor {

std::vector<SceneLight> scene_lights(const Engine& engine, bool lamps_lit) {
    std::vector<SceneLight> lights;
    for (Component* c : engine.components_of(*TypeRegistry::global().find<PointLight>())) {
        if (!c->is_active_and_enabled()) continue;
        const auto& light = static_cast<const PointLight&>(*c);
        if (light.intensity <= 0.0f || light.range <= 0.0f) continue;
        if (light.after_dark && !lamps_lit) continue;
        SceneLight& out = lights.emplace_back();
        out.position = c->transform().position();
        out.range = light.range;
        // The colour is given as it shows on screen, the intensity as a plain multiple.
        const Vec3 shown(light.color.r, light.color.g, light.color.b);
        // Squaring approximates the step from screen to linear values: 0.5 shown at intensity 2
        // gives 0.25 * 2 = 0.5.
        out.color = shown * shown * light.intensity;
        // From 180 degrees up, direction and cos_half_angle keep their defaults; a spot_angle of
        // 60 gives the cosine of 30 degrees, about 0.87.
        if (light.spot_angle < 180.0f) {
            out.direction = glm::normalize(c->transform().forward());
            out.cos_half_angle = std::cos(glm::radians(std::max(light.spot_angle, 1.0f) * 0.5f));
        }
    }
    return lights;
}

std::vector<SceneLight> nearest_lights(std::vector<SceneLight> lights, const ViewFrustum& view,
                                       Vec3 eye, int count) {
    std::erase_if(lights, [&](const SceneLight& l) { return !view.sees(l.position, l.range); });
    const auto gap = [&](const SceneLight& l) {
        return std::max(glm::distance(eye, l.position) - l.range, 0.0f);
    };
    const auto nearer = [&](const SceneLight& a, const SceneLight& b) {
        const float ga = gap(a), gb = gap(b);
        // Inside the reach of several lights each gap is 0, so the distance to the centre decides.
        if (ga != gb) return ga < gb;
        return glm::distance(eye, a.position) < glm::distance(eye, b.position);
    };
    const auto keep = static_cast<std::size_t>(std::max(count, 0));
    if (lights.size() > keep) {
        std::partial_sort(lights.begin(), lights.begin() + static_cast<std::ptrdiff_t>(keep),
                          lights.end(), nearer);
        lights.resize(keep);
    } else {
        std::sort(lights.begin(), lights.end(), nearer);
    }
    return lights;
}

}  // namespace vandor
