/*
 * Gathers the registration of the rendering components, PointLight and LightFlash included, into
 * one call, which must precede any search for the active camera, light or settings.
 */
#include "platform/render/render_types.hpp"

#include "platform/render/camera.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/directional_light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/point_light.hpp"
#include "platform/render/render_settings.hpp"

namespace vandor {

void register_render_types() {
    register_mesh_renderer();
    register_camera();
    register_directional_light();
    register_point_light();
    register_render_settings();
    register_canvas();
}

}  // namespace vandor
