/*
 * Finds the light of the scene by walking the engine's DirectionalLight components and stopping at
 * the first active and enabled one. Null is a normal result that callers must handle. The type has
 * to be registered before the search, which dereferences its registry entry.
 */
#include "platform/render/directional_light.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

DirectionalLight* active_light(const Engine& engine) {
    for (Component* c : engine.components_of(*TypeRegistry::global().find<DirectionalLight>()))
        if (c->is_active_and_enabled()) return static_cast<DirectionalLight*>(c);
    return nullptr;
}

void register_directional_light() {
    static const bool once = [] {
        TypeRegistry::global()
            .component<DirectionalLight>("DirectionalLight")
            .field("color", &DirectionalLight::color)
            .field("intensity", &DirectionalLight::intensity);
        return true;
    }();
    (void)once;
}

}  // namespace vandor
