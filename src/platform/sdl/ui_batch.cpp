/*
 * Turns one frame's shapes and glyphs into triangles, sorted into runs that a renderer can draw
 * one after another. rect() is a full filled(), and filled() and glyph() both ask run_for() for a
 * run, append their vertices to it and record a primitive that points at them. Submission order
 * matters, because what is added later covers what was added earlier. clear() must come before
 * each new frame, or the old triangles stay in the batch.
 */
#include "platform/sdl/ui_batch.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vandor {

namespace {

std::uint8_t to_byte(float c) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// Where a ray from the centre of a box of half size `half`, at `angle` clockwise from up,
// leaves the box (y downward).
Vec2 edge_point(Vec2 center, Vec2 half, float angle) {
    const Vec2 d(std::sin(angle), -std::cos(angle));
    // A direction almost parallel to a pair of sides never reaches them, so a huge distance lets
    // the other pair decide. With a half size of (50, 20) and an angle of pi/2, d is (1, 0) and
    // the ray leaves 50 pixels to the right.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return center + std::min(tx, ty) * d;
}

// The comparisons are strict, so rectangles that only share an edge do not count as overlapping.
bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

// Walks back from the newest run past runs of the other kind that `bounds` does not touch, and
// joins the first run of its own kind. A run of the other kind that overlaps stops the walk and a
// new run starts, since joining an earlier one would put the primitive underneath. The returned
// reference lasts only until the next run is added.
UiRun& UiBatch::run_for(bool text, const UiRect& bounds) {
    const auto covers = [&](const UiRun& run) {
        return std::any_of(run.areas.begin(), run.areas.end(),
                           [&](const UiRect& area) { return overlap(area, bounds); });
    };
    auto joined = runs_.rbegin();
    while (joined != runs_.rend() && joined->text != text && !covers(*joined)) ++joined;
    if (joined == runs_.rend() || joined->text != text) {
        runs_.push_back(UiRun{text, {bounds}, {}, {}});
        return runs_.back();
    }
    // The grown area may include gaps between its primitives. That can only cause an extra run,
    // never a wrong order.
    UiRect& last = joined->areas.back();
    if (overlap(last, bounds))
        last = UiRect{glm::min(last.min, bounds.min), glm::max(last.max, bounds.max)};
    else
        joined->areas.push_back(bounds);
    return *joined;
}

void UiBatch::vertex(std::vector<UiVertex>& out, Vec2 p, Vec2 uv, Color c, UiShade shade,
                     Vec2 half_size, float radius) {
    out.push_back({p,
                   uv,
                   {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)},
                   static_cast<float>(shade),
                   half_size,
                   radius});
}

void UiBatch::shape_vertex(std::vector<UiVertex>& out, const UiRect& shape, Vec2 p, Color c,
                           float radius) {
    // A radius beyond half the shorter side is cut back, so callers may pass a generous one to get
    // round ends: 30 on a 200 x 40 shape becomes 20.
    const Vec2 half = shape.size() * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (r <= 0.0f)
        vertex(out, p, Vec2(0.0f), c, UiShade::Solid, half, 0.0f);
    else
        vertex(out, p, p - shape.center(), c, UiShade::Rounded, half, r);
}

void UiBatch::rect(const UiRect& r, Color color, float radius) {
    filled(r, color, FillMethod::None, 1.0f, radius);
}

void UiBatch::filled(const UiRect& r, Color color, FillMethod method, float amount, float radius) {
    // Invisible shapes leave before run_for(), so they cannot split runs.
    if (color.a <= 0.0f || r.size().x <= 0.0f || r.size().y <= 0.0f) return;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::None) amount = 1.0f;
    if (amount <= 0.0f) return;
    UiRun& run = run_for(false, r);
    std::vector<UiVertex>& out = run.vertices;
    const std::size_t first = out.size();
    // A full radial fill is the whole rectangle, so two triangles do.
    if (method != FillMethod::Radial || amount >= 1.0f) {
        UiRect part = r;
        // Only the quad shrinks, while shape_vertex() still measures from the whole of `r`: the
        // corners stay round and the cut edge straight. A quarter of a 100 pixel wide bar ends at
        // min.x + 25.
        if (method == FillMethod::Horizontal) part.max.x = r.min.x + r.size().x * amount;
        if (method == FillMethod::Vertical) part.min.y = r.max.y - r.size().y * amount;
        const Vec2 a = part.min, b(part.max.x, part.min.y), c = part.max, d(part.min.x, part.max.y);
        for (const Vec2 p : {a, b, c, a, c, d}) shape_vertex(out, r, p, color, radius);
        run.primitives.push_back({r, first, out.size() - first});
        return;
    }
    // Radial: a fan from the centre, split at the corners so that each triangle's outer edge
    // lies on one side of the rectangle.
    const float pi = std::numbers::pi_v<float>;
    const Vec2 center = r.center(), half = r.size() * 0.5f;
    const float corner = std::atan2(half.x, half.y);
    const float end = 2.0f * pi * amount;
    std::vector<float> angles{0.0f};
    // Half of a square ends at pi and passes the corners at pi/4 and 3pi/4, so the angles 0, pi/4,
    // 3pi/4 and pi give three triangles.
    for (const float a : {corner, pi - corner, pi + corner, 2.0f * pi - corner})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        shape_vertex(out, r, center, color, radius);
        shape_vertex(out, r, edge_point(center, half, angles[i]), color, radius);
        shape_vertex(out, r, edge_point(center, half, angles[i + 1]), color, radius);
    }
    run.primitives.push_back({r, first, out.size() - first});
}

void UiBatch::glyph(const UiRect& r, Vec2 uv_min, Vec2 uv_max, Color color) {
    const Vec2 a = r.min, b(r.max.x, r.min.y), c = r.max, d(r.min.x, r.max.y);
    const Vec2 ua = uv_min, ub(uv_max.x, uv_min.y), uc = uv_max, ud(uv_min.x, uv_max.y);
    // Both arrays list the same two triangles in the same order, so that each corner meets its own
    // atlas position.
    const Vec2 corners[] = {a, b, c, a, c, d};
    const Vec2 uvs[] = {ua, ub, uc, ua, uc, ud};
    UiRun& run = run_for(true, r);
    const std::size_t first = run.vertices.size();
    for (int i = 0; i < 6; ++i)
        vertex(run.vertices, corners[i], uvs[i], color, UiShade::Text, Vec2(0.0f), 0.0f);
    run.primitives.push_back({r, first, 6});
}

}  // namespace vandor
