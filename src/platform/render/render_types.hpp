#pragma once

namespace vandor {

// Registers what scenes use to be drawn: MeshRenderer, Camera, DirectionalLight, RenderSettings
// and Canvas.
void register_render_types();

}  // namespace vandor
