#pragma once

namespace vandor {

// Registers the engine's own components (audio sources, render components, rigid bodies, key
// shortcuts, desktop settings controls) for scenes and scripts.
void register_platform_types();

}  // namespace vandor
