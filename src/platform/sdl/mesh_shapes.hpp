#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace vandor {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// Triangles of one primitive shape. Seen from outside, each triangle turns counter-clockwise
// about its outward normal (right-handed), which is what the vertex normals point along.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The shapes MeshRenderer names, with the sizes it documents. Round shapes have `segments`
// around their axis (at least 3) and half as many rings from pole to pole.
MeshData make_mesh(MeshShape shape, int segments);

}  // namespace vandor
