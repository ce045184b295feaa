/*
 * Makes short-lived lights that dim and then remove their own object. flash_of_light puts a
 * PointLight and a LightFlash on a new object; LightFlash takes the light's intensity as its
 * starting point in start() and lowers it from there in update(). Range and colour stay as they
 * were set.
 */
#include "platform/render/point_light.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void LightFlash::start() {
    if (const auto* light = game_object().get_component<PointLight>())
        start_intensity_ = light->intensity;
}

void LightFlash::update() {
    age_ += engine().clock().delta_time();
    // With `seconds` at zero or below, the flash ends at its first update.
    if (age_ >= seconds) {
        engine().destroy(game_object());
        // Past the end `left` would be negative, and its square would make the light grow again,
        // so the fade must not run.
        return;
    }
    // Falls off fast, as a flash does: most of its light is in the first moment.
    const float left = 1.0f - static_cast<float>(age_ / std::max(seconds, 1e-6f));
    // Scaled from the stored start, not from the current value, so the curve does not compound
    // from frame to frame. Halfway through, `left` is 0.5 and the light has a quarter of its
    // starting intensity.
    if (auto* light = game_object().get_component<PointLight>())
        light->intensity = start_intensity_ * left * left;
}

GameObject& flash_of_light(Engine& engine, const Vec3& position, const Color& color,
                           float intensity, float range, float seconds, GameObject* parent) {
    GameObject& object = engine.create_object("LightFlash", parent);
    object.transform().set_position(position);
    auto& light = object.add_component<PointLight>();
    light.color = color;
    light.intensity = intensity;
    light.range = range;
    // Added after the light is fully set, so start() reads the final intensity whenever it runs.
    object.add_component<LightFlash>().seconds = seconds;
    return object;
}

void register_point_light() {
    static const bool once = [] {
        TypeRegistry::global()
            .component<PointLight>("PointLight")
            .field("color", &PointLight::color)
            .field("intensity", &PointLight::intensity, {0, 50})
            .field("range", &PointLight::range, {0.1, 200})
            .field("spot_angle", &PointLight::spot_angle, {1, 180})
            .field("after_dark", &PointLight::after_dark);
        TypeRegistry::global()
            .component<LightFlash>("LightFlash")
            .field("seconds", &LightFlash::seconds, {0.01, 10});
        return true;
    }();
    (void)once;
}

}  // namespace vandor
