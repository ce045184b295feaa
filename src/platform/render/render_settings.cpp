/*
 * Chooses the settings a scene is drawn with: the first active and enabled RenderSettings
 * component, or a shared set of defaults. Callers get a usable reference either way, but one to a
 * component lasts only as long as that component, so fetch it anew rather than storing it. The
 * type must be registered before the search.
 */
#include "platform/render/render_settings.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

const RenderSettings& active_render_settings(const Engine& engine) {
    for (Component* c : engine.components_of(*TypeRegistry::global().find<RenderSettings>()))
        if (c->is_active_and_enabled()) return static_cast<RenderSettings&>(*c);
    // Built on the first call that finds no component and kept from then on. It belongs to no game
    // object, so only its plain settings fields should be read.
    static const RenderSettings kDefaults;
    return kDefaults;
}

void register_render_settings() {
    static const bool once = [] {
        TypeRegistry::global()
            .component<RenderSettings>("RenderSettings")
            .field("sky_color", &RenderSettings::sky_color)
            .field("horizon_color", &RenderSettings::horizon_color)
            .field("ambient_color", &RenderSettings::ambient_color)
            .field("fog", &RenderSettings::fog)
            .field("fog_color", &RenderSettings::fog_color)
            .field("fog_start", &RenderSettings::fog_start)
            .field("fog_end", &RenderSettings::fog_end)
            .field("clouds", &RenderSettings::clouds)
            .field("exposure", &RenderSettings::exposure, {0.1, 8})
            .field("lamps", &RenderSettings::lamps)
            .field("rim_light", &RenderSettings::rim_light, {0, 4});
        return true;
    }();
    (void)once;
}

}  // namespace vandor
