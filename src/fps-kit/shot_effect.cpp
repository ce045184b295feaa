/*
 * Ages an object by game time and sets its size and alpha from the share of its life that has
 * passed, until it is destroyed. update works from the values start recorded, not the last
 * frame's, so changes do not pile up.
 */
#include "fps-kit/shot_effect.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace vandor {

void ShotEffect::start() {
    start_scale_ = transform().local_scale();
    if (const auto* mesh = game_object().get_component<MeshRenderer>())
        start_alpha_ = mesh->color.a;
}

void ShotEffect::update() {
    age_ += engine().clock().delta_time();
    if (age_ >= seconds) {
        engine().destroy(game_object());
        return;
    }
    const float t = static_cast<float>(age_ / std::max(seconds, 1e-6f));
    // With end_scale 1.5, halfway through gives 1 + 0.5 * 0.5 = 1.25 times the starting size.
    transform().set_local_scale(start_scale_ * (1.0f + (end_scale - 1.0f) * t));
    if (auto* mesh = game_object().get_component<MeshRenderer>(); mesh && fade)
        mesh->color.a = start_alpha_ * (1.0f - t);
}

void register_shot_effect() {
    TypeRegistry::global()
        .component<ShotEffect>("ShotEffect")
        .field("seconds", &ShotEffect::seconds)
        .field("end_scale", &ShotEffect::end_scale)
        .field("fade", &ShotEffect::fade);
}

}  // namespace vandor
