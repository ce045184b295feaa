/*
 * Picks the camera to render with and works out how wide it sees. active_camera scans the engine's
 * Camera components on each call and stores no choice, so enabling a camera or changing its depth
 * counts from the next call. It dereferences the registry's entry for Camera, so register_camera
 * must have run first.
 */
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

float Camera::vertical_fov(float fov_setting) const {
    const float base = glm::radians(use_fov_setting ? fov_setting : field_of_view);
    // Zoom divides the tangent of the half angle, not the angle itself, so the picture grows by
    // exactly that factor: 60 degrees at zoom 4 gives 2 * atan(0.577 / 4), about 16.4 degrees. A
    // zoom below 1 counts as 1, which also rules out dividing by zero.
    const float magnified = 2.0f * std::atan(std::tan(base * 0.5f) / std::max(zoom, 1.0f));
    return glm::degrees(magnified);
}

Camera* active_camera(const Engine& engine) {
    Camera* best = nullptr;
    bool best_is_main = false;
    for (Component* c : engine.components_of(*TypeRegistry::global().find<Camera>())) {
        if (!c->is_active_and_enabled()) continue;
        auto* camera = static_cast<Camera*>(c);
        const bool is_main = c->game_object().tag() == "MainCamera";
        // The comparisons are strict, so on a full tie the camera met first stays; the tag matters
        // only at equal depth.
        const bool better = !best || camera->depth > best->depth ||
                            (camera->depth == best->depth && is_main && !best_is_main);
        if (better) {
            best = camera;
            best_is_main = is_main;
        }
    }
    return best;
}

void register_camera() {
    static const bool once = [] {
        TypeRegistry::global()
            .component<Camera>("Camera")
            .field("field_of_view", &Camera::field_of_view)
            .field("near_clip", &Camera::near_clip)
            .field("far_clip", &Camera::far_clip)
            .field("use_fov_setting", &Camera::use_fov_setting)
            .field("depth", &Camera::depth);
        return true;
    }();
    (void)once;
}

}  // namespace vandor
