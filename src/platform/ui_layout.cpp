/*
 * Turns the scene's active canvases into a flat list of window-pixel rectangles and answers which
 * one lies under a point. The build step gathers and sorts the canvases, then walks each tree:
 * every rect is placed inside its parent's span, an affine map carries the accumulated scale, and
 * the canvas's frame converts units to pixels. The list's order is the draw order, and hit testing
 * reads it backwards. Lookups answer from the last build, so a changed scene or window needs a new
 * one first.
 */
#include "platform/ui_layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/render/canvas.hpp"

namespace vandor {

namespace {

// Maps a parent's local canvas units to canvas units of the whole canvas: offset + scale * p.
struct Affine {
    Vec2 offset{0.0f};
    Vec2 scale{1.0f};
    Vec2 apply(Vec2 p) const { return offset + scale * p; }
};

struct CanvasRoot {
    GameObject* object;
    const Canvas* canvas;
};

// An inactive object ends the walk for its whole subtree, while a disabled canvas does not: its
// children are still searched for canvases of their own.
void collect_canvases(GameObject& o, std::vector<CanvasRoot>& out) {
    if (!o.active_self()) return;
    if (const auto* canvas = o.get_component<Canvas>(); canvas && canvas->enabled()) {
        out.push_back({&o, canvas});
        return;  // a canvas inside a canvas is laid out as part of the outer one
    }
    for (GameObject* child : o.children()) collect_canvases(*child, out);
}

bool catches_pointer(GameObject& o) {
    return o.image() || o.text() || o.button() || o.slider() || o.scrollbar();
}

}  // namespace

CanvasFrame CanvasFrame::fit(Vec2 window, Vec2 reference, std::optional<float> match) {
    CanvasFrame frame;
    frame.window = window;
    // A minimised or empty window keeps scale 1, so the logarithms below and the division in
    // size_in_units never meet a zero.
    if (window.x <= 0 || window.y <= 0 || reference.x <= 0 || reference.y <= 0) return frame;
    if (!match) {
        frame.scale = std::min(window.x / reference.x, window.y / reference.y);
        return frame;
    }
    const float m = std::clamp(*match, 0.0f, 1.0f);
    const float log_w = std::log2(window.x / reference.x);
    const float log_h = std::log2(window.y / reference.y);
    // Blending the logarithms makes doubling and halving cancel out: a width ratio of 2 and a
    // height ratio of 0.5 give 1 at match 0.5, where a plain average would give 1.25.
    frame.scale = std::exp2(log_w + (log_h - log_w) * m);
    return frame;
}

UiRect CanvasFrame::to_window(Vec2 min_units, Vec2 max_units) const {
    // Flipping y swaps the roles of the corners: the upper edge in units, max_units.y, becomes the
    // smaller window y.
    return UiRect{Vec2(min_units.x * scale, window.y - max_units.y * scale),
                  Vec2(max_units.x * scale, window.y - min_units.y * scale)};
}

RectPlacement place_rect(const RectTransform& rect, Vec2 parent_min, Vec2 parent_max) {
    const Vec2 span = parent_max - parent_min;
    const Vec2 anchor_lo = parent_min + rect.anchor_min * span;
    const Vec2 anchor_hi = parent_min + rect.anchor_max * span;
    // With anchors 0 and 1 across a 1280 span, a size of -40 gives 1240; with equal anchors the
    // difference is 0 and the size stands alone.
    const Vec2 size = anchor_hi - anchor_lo + rect.size;
    RectPlacement placed;
    placed.pivot = anchor_lo + (anchor_hi - anchor_lo) * rect.pivot + rect.position;
    placed.min = placed.pivot - rect.pivot * size;
    placed.max = placed.min + size;
    return placed;
}

void UiLayout::build(const Engine& engine, Vec2 window_size) {
    elements_.clear();
    overlay_frame_ = CanvasFrame::fit(window_size);
    std::vector<CanvasRoot> canvases;
    for (GameObject* root : engine.roots()) collect_canvases(*root, canvases);
    // The sort must be stable, since canvases with equal sort_order keep the scene order they were
    // collected in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const CanvasRoot& a, const CanvasRoot& b) {
                         return a.canvas->sort_order < b.canvas->sort_order;
                     });

    for (const CanvasRoot& root : canvases) {
        const CanvasFrame frame =
            CanvasFrame::fit(window_size, root.canvas->reference_resolution, root.canvas->match());
        const auto lay_out = [&](auto& self, GameObject& o, Vec2 parent_min, Vec2 parent_max,
                                 const Affine& to_canvas) -> void {
            Vec2 min = parent_min, max = parent_max;
            Affine inner = to_canvas;
            if (const RectTransform* r = o.rect()) {
                const RectPlacement placed = place_rect(*r, parent_min, parent_max);
                const Vec2 pivot_at = placed.pivot;
                min = placed.min;
                max = placed.max;
                // Scale about the pivot: p -> pivot + k (p - pivot), then the parent's mapping.
                const Vec2 k(o.transform().local_scale());
                // With pivot 100 and k 2 under an identity parent, the offset is 100 * (1 - 2) =
                // -100, so point 110 maps to -100 + 2 * 110 = 120 and the pivot stays at 100.
                inner.offset = to_canvas.apply(pivot_at * (Vec2(1.0f) - k));
                inner.scale = to_canvas.scale * k;
                // A negative scale mirrors the corners, so they are put back in min and max order
                // before they reach the window.
                const Vec2 a = inner.apply(min), b = inner.apply(max);
                elements_.push_back(UiElement{&o, frame.to_window(glm::min(a, b), glm::max(a, b)),
                                              glm::abs(inner.scale) * frame.scale});
            }
            // Children get the unscaled min and max, because inner already carries the scale;
            // passing scaled corners would apply it twice.
            for (GameObject* child : o.children())
                if (child->active_self()) self(self, *child, min, max, inner);
        };
        for (GameObject* child : root.object->children())
            if (child->active_self())
                lay_out(lay_out, *child, Vec2(0.0f), frame.size_in_units(), Affine{});
    }
}

const UiElement* UiLayout::hit(Vec2 point) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (it->rect.contains(point) && catches_pointer(*it->object)) return &*it;
    return nullptr;
}

// The pointer refers into the element list, so the next build invalidates it.
const UiElement* UiLayout::find(const GameObject& object) const {
    const int index = draw_index(object);
    return index < 0 ? nullptr : &elements_[static_cast<std::size_t>(index)];
}

int UiLayout::draw_index(const GameObject& object) const {
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].object == &object) return static_cast<int>(i);
    return -1;
}

}  // namespace vandor
