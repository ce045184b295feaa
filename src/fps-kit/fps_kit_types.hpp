#pragma once

namespace vandor {

// Registers the FPS kit's components for scenes.
void register_fps_kit_types();

}  // namespace vandor
