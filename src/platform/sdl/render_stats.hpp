#pragma once

namespace vandor {

// What one frame cost the renderer: draw calls issued and 3D shapes drawn.
struct RenderStats {
    int draw_calls = 0;
    int instances = 0;
};

}  // namespace vandor
