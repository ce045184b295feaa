#pragma once

#include <cstdint>

namespace vandor {

// What one frame cost the renderer: draw calls issued, 3D shapes drawn and the triangles they and
// the sky are made of.
struct RenderStats {
    int draw_calls = 0;
    int instances = 0;
    std::int64_t triangles = 0;
};

}  // namespace vandor
