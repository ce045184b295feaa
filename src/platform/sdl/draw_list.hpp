#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/sdl/view_frustum.hpp"

namespace vandor {

// One shape as the mesh shader reads it per instance: its placement, the matrix for its normals,
// its colour, its material's numbers (pattern cells per unit, variation, relief, roughness) and
// its own light: what it emits and its rim colour, both linear.
struct MeshInstance {
    float model[16];
    float normal[9];
    std::uint8_t color[4];
    float surface[4];
    float glow[3];
    float rim[3];
};

// A shape's material with the renderer's own parameters applied.
struct SurfaceLook {
    const Material* material = &plain_material();
    float scale = 1.0f;      // MeshRenderer::material_scale
    float variation = 1.0f;  // MeshRenderer::material_variation
    // MeshRenderer::emission times its emission_color, and its rim_color; as shown on screen.
    Color glow{0.0f, 0.0f, 0.0f, 1.0f};
    float emission = 0.0f;
    Color rim{0.0f, 0.0f, 0.0f, 1.0f};
};

// How many segments a round shape (sphere, capsule, cylinder) may have around its axis: each
// level is a mesh of its own, and a shape takes the coarsest one whose outline stays within half
// a pixel of a true circle at the size it appears on screen.
inline constexpr std::array<int, 7> kRoundSegments = {6, 8, 12, 16, 20, 24, 32};
inline constexpr int kRoundDetailLevels = static_cast<int>(kRoundSegments.size());

// The level of kRoundSegments for a circle `radius_px` pixels across on screen, never finer than
// `max_segments` (the quality level's roundness).
int round_detail_level(float radius_px, int max_segments);

// The camera a DrawList gathers for.
struct DrawView {
    glm::mat4 view_projection{1.0f};
    Vec3 eye{0.0f};
    // Pixels on screen per unit of size at a distance of one unit (the projection's vertical
    // scale times half the viewport's height).
    float pixels_per_unit = 1.0f;
    int max_segments = kRoundSegments.back();
    // Off: every shape is drawn in the plain material.
    bool materials = true;
    // The reach of each point light of the frame (xyz the centre, w the radius): a shape that
    // touches none is drawn without point lights, which a software renderer pays for per pixel.
    std::vector<glm::vec4> light_reach;
};

// Shapes drawn with one instanced call: one shape at one level of detail in one surface pattern,
// within the reach of a point light or not.
struct DrawBatch {
    MeshShape shape = MeshShape::Box;
    int detail = 0;  // index into kRoundSegments; 0 for boxes and planes
    SurfacePattern pattern = SurfacePattern::Plain;
    bool lit = false;
    std::vector<MeshInstance> instances;
};

// What one frame draws of the 3D world, gathered for one camera: shapes outside the view are
// dropped, the rest grouped into batches by shape, level of detail, surface pattern and whether a
// point light reaches them. Solid
// shapes are sorted near to far inside each batch, so that hidden surfaces fail the depth test
// before they are shaded; see-through ones far to near, so that they blend over what lies behind
// them.
class DrawList {
  public:
    void begin(const DrawView& view);
    void add(MeshShape shape, const glm::mat4& model, const Color& color,
             const SurfaceLook& look = {});
    // Sorts what was added; the batches are then ready, in a fixed order of pattern, shape,
    // detail and light.
    void finish();

    const std::vector<DrawBatch>& solid() const { return solid_; }
    const std::vector<DrawBatch>& see_through() const { return see_through_; }
    // Shapes added since begin and dropped as unseen.
    int culled() const { return culled_; }

  private:
    struct Gathered {
        float distance;
        MeshInstance instance;
    };
    static constexpr std::size_t kSlots =
        kSurfacePatternCount * kMeshShapeCount * kRoundDetailLevels * 2;
    static void sort_into(std::array<std::vector<Gathered>, kSlots>& gathered, bool near_first,
                          std::vector<DrawBatch>& out);

    DrawView view_;
    ViewFrustum frustum_{glm::mat4(1.0f)};
    std::array<std::vector<Gathered>, kSlots> gathered_solid_, gathered_see_through_;
    std::vector<DrawBatch> solid_, see_through_;
    int culled_ = 0;
};

}  // namespace vandor
