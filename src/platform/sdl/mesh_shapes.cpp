#include "platform/sdl/mesh_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vandor {

namespace {

using Index = std::uint32_t;

Index next_index(const MeshData& m) {
    return static_cast<Index>(m.vertices.size());
}

// A flat square of side 1 around `center`, facing `normal`.
void add_square(MeshData& m, Vec3 center, Vec3 normal, Vec3 u) {
    const Vec3 v = glm::cross(normal, u);  // so that u x v = normal
    const Index base = next_index(m);
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
        m.vertices.push_back({center + 0.5f * (corner.x * u + corner.y * v), normal});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Joins ring `a` to the ring after it, both `count` + 1 vertices long (the seam repeated),
// ring a above ring b.
void join_rings(MeshData& m, Index a, Index b, int count) {
    for (Index j = 0; j < static_cast<Index>(count); ++j)
        m.indices.insert(m.indices.end(), {a + j, a + j + 1, b + j + 1, a + j, b + j + 1, b + j});
}

Vec3 around(float phi) {
    return Vec3(std::cos(phi), 0.0f, std::sin(phi));
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it:
// a sphere with 0, a capsule of height 2 with 0.5.
MeshData rounded(int segments, float stretch) {
    MeshData m;
    const int rings =
        std::max(2, segments / 2 + (segments / 2) % 2);  // even: a ring at the equator
    const float pi = std::numbers::pi_v<float>;
    Index previous = 0;
    for (int i = 0; i <= rings; ++i) {
        const float theta = pi * static_cast<float>(i) / static_cast<float>(rings);
        // The equator ring appears twice when stretched, once for each half.
        const int copies = (stretch != 0.0f && i == rings / 2) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const float lift =
                (i < rings / 2 || (i == rings / 2 && copy == 0)) ? stretch : -stretch;
            const Index ring = next_index(m);
            for (int j = 0; j <= segments; ++j) {
                const float phi = 2.0f * pi * static_cast<float>(j) / static_cast<float>(segments);
                const Vec3 n = std::sin(theta) * around(phi) + Vec3(0.0f, std::cos(theta), 0.0f);
                m.vertices.push_back({0.5f * n + Vec3(0.0f, lift, 0.0f), n});
            }
            if (i > 0 || copy > 0) join_rings(m, previous, ring, segments);
            previous = ring;
        }
    }
    return m;
}

MeshData cylinder(int segments) {
    MeshData m;
    const float pi = std::numbers::pi_v<float>;
    const auto ring_at = [&](float y, bool side) {
        const Index ring = next_index(m);
        for (int j = 0; j <= segments; ++j) {
            const Vec3 dir =
                around(2.0f * pi * static_cast<float>(j) / static_cast<float>(segments));
            m.vertices.push_back(
                {0.5f * dir + Vec3(0, y, 0), side ? dir : Vec3(0, y > 0 ? 1 : -1, 0)});
        }
        return ring;
    };
    join_rings(m, ring_at(1.0f, true), ring_at(-1.0f, true), segments);
    for (const float y : {1.0f, -1.0f}) {
        const Index ring = ring_at(y, false);
        const Index center = next_index(m);
        m.vertices.push_back({Vec3(0, y, 0), Vec3(0, y, 0)});
        for (Index j = 0; j < static_cast<Index>(segments); ++j) {
            if (y > 0)
                m.indices.insert(m.indices.end(), {center, ring + j + 1, ring + j});
            else
                m.indices.insert(m.indices.end(), {center, ring + j, ring + j + 1});
        }
    }
    return m;
}

// A box of 1 unit whose edges and corners are rounded with radius kRoundedBoxRadius: each face a
// grid that is flat in the middle and, in `bevel` steps on each side, bends round the edge; each
// grid point is pushed out from the inner box by the radius along its own normal.
constexpr float kRoundedBoxRadius = 0.15f;

MeshData rounded_box(int segments) {
    MeshData m;
    const int bevel = std::max(1, segments / 8);
    const float inner = 0.5f - kRoundedBoxRadius;
    // Grid coordinates across a face, edge to edge: the bevel's steps, then the flat middle.
    std::vector<float> steps;
    for (int i = 0; i <= bevel; ++i)
        steps.push_back(-0.5f +
                        kRoundedBoxRadius * static_cast<float>(i) / static_cast<float>(bevel));
    for (int i = bevel; i >= 0; --i) steps.push_back(-steps[static_cast<std::size_t>(i)]);
    const auto count = static_cast<Index>(steps.size());
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            Vec3 n(0.0f), u(0.0f);
            n[axis] = sign;
            u[(axis + 1) % 3] = 1.0f;
            const Vec3 v = glm::cross(n, u);
            const Index base = next_index(m);
            for (const float b : steps) {
                for (const float a : steps) {
                    const Vec3 on_cube = 0.5f * n + a * u + b * v;
                    const Vec3 core = glm::clamp(on_cube, Vec3(-inner), Vec3(inner));
                    const Vec3 normal = glm::normalize(on_cube - core);
                    m.vertices.push_back({core + kRoundedBoxRadius * normal, normal});
                }
            }
            for (Index row = 0; row + 1 < count; ++row) {
                for (Index col = 0; col + 1 < count; ++col) {
                    const Index i = base + row * count + col;
                    m.indices.insert(m.indices.end(),
                                     {i, i + 1, i + count + 1, i, i + count + 1, i + count});
                }
            }
        }
    }
    return m;
}

}  // namespace

MeshData make_mesh(MeshShape shape, int segments) {
    segments = std::max(3, segments);
    switch (shape) {
        case MeshShape::Box: {
            MeshData m;
            for (int axis = 0; axis < 3; ++axis) {
                for (const float sign : {1.0f, -1.0f}) {
                    Vec3 n(0.0f), u(0.0f);
                    n[axis] = sign;
                    u[(axis + 1) % 3] = 1.0f;
                    add_square(m, 0.5f * n, n, u);
                }
            }
            return m;
        }
        case MeshShape::Plane: {
            MeshData m;
            add_square(m, Vec3(0.0f), Vec3(0, 1, 0), Vec3(0, 0, 1));
            return m;
        }
        case MeshShape::Sphere:
            return rounded(segments, 0.0f);
        case MeshShape::Capsule:
            return rounded(segments, 0.5f);
        case MeshShape::Cylinder:
            return cylinder(segments);
        case MeshShape::RoundedBox:
            return rounded_box(segments);
    }
    return {};
}

}  // namespace vandor
