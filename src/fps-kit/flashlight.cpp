/*
 * Keeps the light on the flashlight's object in step with `on`, at the start and again on every
 * update, so a change to `on` from elsewhere also takes effect.
 */
#include "fps-kit/flashlight.hpp"

#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/render/point_light.hpp"

namespace vandor {

void Flashlight::start() {
    apply();
}

void Flashlight::update() {
    const Input& input = engine().input();
    if (input.look_mode() && input.flashlight_pressed) on = !on;
    apply();
}

void Flashlight::apply() {
    // Without a PointLight nothing is switched, yet `on` still changes and `player_flashlight_on`
    // goes by it.
    if (auto* light = game_object().get_component<PointLight>(); light && light->enabled() != on)
        light->set_enabled(on);
}

bool player_flashlight_on(const Engine& engine) {
    // Needs `register_flashlight` to have run, because the looked-up type is dereferenced.
    for (Component* c : engine.components_of(*TypeRegistry::global().find<Flashlight>()))
        if (c->is_active_and_enabled() && static_cast<const Flashlight&>(*c).on) return true;
    return false;
}

void register_flashlight() {
    TypeRegistry::global().component<Flashlight>("Flashlight").field("on", &Flashlight::on);
}

}  // namespace vandor
