#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

// The primitive shapes the renderer draws, each centred on its object: a box of 1 unit, a plane of
// 1x1 units facing up (+Y), a sphere of diameter 1, and a capsule and a cylinder of diameter 1 and
// height 2 along Y. Objects scale them with their transform.
enum class MeshShape { Box, Plane, Sphere, Capsule, Cylinder };
inline constexpr int kMeshShapeCount = 5;

// Draws its object as a primitive shape in one colour, lit by the scene's directional light.
// A colour with alpha below 1 is drawn see-through, after the solid shapes.
class MeshRenderer : public Component {
  public:
    MeshShape mesh = MeshShape::Box;
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
};

void register_mesh_renderer();

}  // namespace vandor
