/*
 * Turns the shapes of one frame into batches that can be drawn together. A frame starts with
 * begin, which sets the view and empties the slots; each add culls a shape, picks its detail and
 * files its instance data in a slot; finish sorts the slots and writes the batches. A slot number
 * stands for one mix of pattern, shape, detail and lighting, and solid and see-through shapes have
 * separate sets. The batches keep the previous frame's content until finish runs.
 */
#include "platform/sdl/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/type_ptr.hpp>

namespace vandor {

namespace {

std::uint8_t to_byte(float c) {
    // Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128. Clamping
    // keeps brighter colours from wrapping round.
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

bool is_round(MeshShape shape) {
    return shape == MeshShape::Sphere || shape == MeshShape::Capsule ||
           shape == MeshShape::Cylinder || shape == MeshShape::RoundedBox;
}

// Half the size of the box each shape fits in, in its own units.
Vec3 half_extent(MeshShape shape) {
    switch (shape) {
        case MeshShape::Plane:
            return Vec3(0.5f, 0.0f, 0.5f);
        case MeshShape::Capsule:
        case MeshShape::Cylinder:
            return Vec3(0.5f, 1.0f, 0.5f);
        case MeshShape::Box:
        case MeshShape::Sphere:
        case MeshShape::RoundedBox:
            break;
    }
    return Vec3(0.5f);
}

// The radius of a sphere about the shape's centre that holds its placed box: the farthest corner,
// which also holds when a parent's scale has sheared the box.
float bounding_radius(const glm::mat3& m, Vec3 half) {
    // Four corners are enough, since the other four are their mirror images through the centre and
    // equally far away. An unscaled box of half size 0.5 gives about 0.87.
    float farthest = 0.0f;
    for (const float s1 : {1.0f, -1.0f})
        for (const float s2 : {1.0f, -1.0f})
            farthest = std::max(
                farthest, glm::length(half.x * m[0] + s1 * half.y * m[1] + s2 * half.z * m[2]));
    return farthest;
}

}  // namespace

int round_detail_level(float radius_px, int max_segments) {
    // A chord of n segments strays r (1 - cos(pi / n)) ~ r pi^2 / (2 n^2) from the circle: within
    // half a pixel once n >= pi sqrt(r).
    const float wanted = std::numbers::pi_v<float> * std::sqrt(std::max(radius_px, 0.0f));
    int level = 0;
    // Climbs until the current level has enough segments or the next would exceed the limit, which
    // relies on the table rising. Level 0 is used even if it is above max_segments.
    while (level + 1 < kRoundDetailLevels &&
           kRoundSegments[static_cast<std::size_t>(level + 1)] <= max_segments &&
           static_cast<float>(kRoundSegments[static_cast<std::size_t>(level)]) < wanted)
        ++level;
    return level;
}

void DrawList::begin(const DrawView& view) {
    view_ = view;
    frustum_ = ViewFrustum(view.view_projection);
    // Clearing keeps each slot's memory, so later frames of similar size need few allocations.
    for (auto& slot : gathered_solid_) slot.clear();
    for (auto& slot : gathered_see_through_) slot.clear();
    culled_ = 0;
}

void DrawList::add(MeshShape shape, const glm::mat4& model, const Color& color,
                   const SurfaceLook& look) {
    const glm::mat3 placement(model);
    const Vec3 center(model[3]);
    const float radius = bounding_radius(placement, half_extent(shape));
    // Culled before the costlier work below, and counted for the current frame only.
    if (!frustum_.sees(center, radius)) {
        ++culled_;
        return;
    }
    // Lit means that the shape's sphere overlaps that of at least one light, whose position is in
    // xyz and reach in w. Comparing squares saves a root: reach 5 and radius 1 light a shape
    // nearer than 6.
    const bool lit = std::any_of(view_.light_reach.begin(), view_.light_reach.end(),
                                 [&](const glm::vec4& reach) {
                                     const float touch = reach.w + radius;
                                     const Vec3 gap = Vec3(reach) - center;
                                     return glm::dot(gap, gap) < touch * touch;
                                 });
    const float distance = glm::length(center - view_.eye);
    int detail = 0;
    if (is_round(shape)) {
        // The round cross-section lies in x and z, so the wider of the two decides and the height
        // is left out.
        const float radius = 0.5f * std::max(glm::length(placement[0]), glm::length(placement[2]));
        // A radius of 0.5 seen from 10 units away at 1000 pixels per unit covers 50 pixels.
        // Dividing by at least the radius keeps the size bounded when the eye is inside the shape.
        detail = round_detail_level(radius * view_.pixels_per_unit / std::max(distance, radius),
                                    view_.max_segments);
    }
    Gathered g;
    g.distance = distance;
    std::copy_n(glm::value_ptr(model), 16, g.instance.model);
    // The inverse transpose keeps normals at right angles to their surface when the scale differs
    // between axes.
    const glm::mat3 normal = glm::transpose(glm::inverse(placement));
    std::copy_n(glm::value_ptr(normal), 9, g.instance.normal);
    g.instance.color[0] = to_byte(color.r);
    g.instance.color[1] = to_byte(color.g);
    g.instance.color[2] = to_byte(color.b);
    g.instance.color[3] = to_byte(color.a);
    const Material& material = view_.materials ? *look.material : plain_material();
    g.instance.surface[0] = material.repeats / look.scale;
    g.instance.surface[1] = material.variation * look.variation;
    g.instance.surface[2] = material.relief;
    g.instance.surface[3] = material.roughness;
    // Made linear as the mesh shader's to_linear does.
    const float shown_glow[3] = {look.glow.r, look.glow.g, look.glow.b};
    const float shown_rim[3] = {look.rim.r, look.rim.g, look.rim.b};
    for (int c = 0; c < 3; ++c) {
        // Squaring stands in for the gamma curve: 0.5 becomes 0.25. Emission multiplies the linear
        // value, so it is not squared.
        g.instance.glow[c] = shown_glow[c] * shown_glow[c] * look.emission;
        g.instance.rim[c] = shown_rim[c] * shown_rim[c];
    }
    // Packs the four choices like digits, with lighting lowest, then detail, shape and pattern.
    // Sorting unpacks them in the same order, so the two must change together.
    const std::size_t slot = ((static_cast<std::size_t>(material.pattern) * kMeshShapeCount +
                               static_cast<std::size_t>(shape)) *
                                  kRoundDetailLevels +
                              static_cast<std::size_t>(detail)) *
                                 2 +
                             (lit ? 1 : 0);
    (color.a >= 1.0f ? gathered_solid_ : gathered_see_through_)[slot].push_back(g);
}

// Distance orders the instances within a batch only; the batches themselves follow slot order.
void DrawList::sort_into(std::array<std::vector<Gathered>, kSlots>& gathered, bool near_first,
                         std::vector<DrawBatch>& out) {
    out.clear();
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        auto& shapes = gathered[slot];
        if (shapes.empty()) continue;
        // A stable sort keeps shapes at equal distance in the order they were added, so they do
        // not swap places between frames.
        std::stable_sort(shapes.begin(), shapes.end(), [near_first](const auto& a, const auto& b) {
            return near_first ? a.distance < b.distance : a.distance > b.distance;
        });
        DrawBatch& batch = out.emplace_back();
        // Dropping the lighting digit leaves pattern, shape and detail to be taken apart below.
        const std::size_t kind = slot / 2;
        batch.pattern = static_cast<SurfacePattern>(kind / (kMeshShapeCount * kRoundDetailLevels));
        batch.shape = static_cast<MeshShape>(kind / kRoundDetailLevels % kMeshShapeCount);
        batch.detail = static_cast<int>(kind % kRoundDetailLevels);
        batch.lit = slot % 2 == 1;
        batch.instances.reserve(shapes.size());
        for (const Gathered& g : shapes) batch.instances.push_back(g.instance);
    }
}

void DrawList::finish() {
    // Solid shapes go near first, so the depth test can reject what they hide; see-through ones go
    // far first, because blending needs what is behind already drawn.
    sort_into(gathered_solid_, true, solid_);
    sort_into(gathered_see_through_, false, see_through_);
}

}  // namespace vandor
