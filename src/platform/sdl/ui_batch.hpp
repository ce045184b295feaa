#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.hpp"
#include "platform/ui.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

// How the UI shader colours a vertex's triangle.
enum class UiShade : int { Solid = 0, Text = 1, Rounded = 2 };

// A UI vertex in window pixels. For text, `uv` is the atlas position; for rounded shapes it is
// the offset from the shape's centre in pixels and `shape` holds the half size and the corner
// radius, from which the shader cuts smooth edges.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
    std::uint8_t color[4];
    float shade;
    Vec2 half_size;
    float radius;
};

// One rectangle, fill or glyph: where it draws and its vertices within its run.
struct UiPrimitive {
    UiRect rect;
    std::size_t first;
    std::size_t count;
};

// Triangles of one kind, drawn in one call: shapes (solid and rounded) or text. `areas` covers
// them: primitives that overlap the last area grow it (a line of glyphs becomes one area).
struct UiRun {
    bool text;
    std::vector<UiRect> areas;
    std::vector<UiVertex> vertices;
    std::vector<UiPrimitive> primitives;
};

// The triangles of one frame's UI, grouped into few runs so that they draw in few calls. Each
// primitive joins the latest run of its kind unless something drawn after that run overlaps it,
// so everything still covers exactly what it covered in plain draw order.
class UiBatch {
  public:
    void clear() { runs_.clear(); }
    const std::vector<UiRun>& runs() const { return runs_; }

    // A rectangle, with corners rounded by `radius` pixels (a circle or pill when the radius is
    // half the shorter side).
    void rect(const UiRect& r, Color color, float radius = 0.0f);
    // The part of `r` that a fill of `amount` (0..1) shows: horizontal from the left, vertical
    // from the bottom, radial clockwise from the top; the shape of `r` is kept at its edges.
    void filled(const UiRect& r, Color color, FillMethod method, float amount, float radius = 0.0f);
    // A glyph quad at `r` showing the atlas area [uv_min, uv_max].
    void glyph(const UiRect& r, Vec2 uv_min, Vec2 uv_max, Color color);

  private:
    // The run that a primitive of this kind covering `bounds` goes into.
    UiRun& run_for(bool text, const UiRect& bounds);
    static void vertex(std::vector<UiVertex>& out, Vec2 p, Vec2 uv, Color c, UiShade shade,
                       Vec2 half_size, float radius);
    static void shape_vertex(std::vector<UiVertex>& out, const UiRect& shape, Vec2 p, Color c,
                             float radius);

    std::vector<UiRun> runs_;
};

}  // namespace vandor
