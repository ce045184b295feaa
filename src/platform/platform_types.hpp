#pragma once

namespace vandor {

// Registers the engine's own components (audio sources, ...) for scenes and scripts.
void register_platform_types();

}  // namespace vandor
