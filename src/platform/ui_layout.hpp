#pragma once

#include <optional>
#include <vector>

#include "platform/math.hpp"

namespace vandor {

class Engine;
class GameObject;
struct RectTransform;

// A rectangle in window pixels, y downward from the top-left corner.
struct UiRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    // Whether the two share any area (touching edges do not).
    bool overlaps(const UiRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
};

// How canvas units map to the window: the reference resolution (1280x720) scaled to the window.
// By default the whole reference stays in view whatever the window's shape (the smaller of the
// width's and the height's scale), so a 2:1 phone shows more units across and a 16:10 tablet more
// units up, and nothing laid out for the reference is cut off or pushed together. A `match`
// instead blends the two scales (0 width, 1 height, 0.5 either equally).
// Canvas units have y upward from the bottom-left corner; the canvas covers the whole window.
struct CanvasFrame {
    Vec2 window{1280.0f, 720.0f};
    float scale = 1.0f;  // window pixels per canvas unit

    static constexpr Vec2 kReference{1280.0f, 720.0f};
    static CanvasFrame fit(Vec2 window, Vec2 reference = kReference,
                           std::optional<float> match = std::nullopt);
    Vec2 size_in_units() const { return window / scale; }
    UiRect to_window(Vec2 min_units, Vec2 max_units) const;
};

// Where a rect stands inside its parent's span, in the parent's units (y upward), before its
// object's transform scale: its corners and its pivot (see UiLayout for the rules).
struct RectPlacement {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 pivot{0.0f};
};
RectPlacement place_rect(const RectTransform& rect, Vec2 parent_min, Vec2 parent_max);

// One drawn UI object: where it is on screen and how many window pixels one of its own units
// covers (the canvas scale times the element's and its parents' transform scale, for text size).
struct UiElement {
    GameObject* object;
    UiRect rect;
    Vec2 pixel_scale;
};

// The UI of every active canvas laid out for a window, in draw order: canvases by sort order
// (scene order among equals), then each canvas depth-first in sibling order, so later elements
// draw over earlier ones.
//
// A rect's anchors and pivot are fractions of the parent rect (y upward); its size is added to the
// span between the anchors (with equal anchors, the plain size) and its position moves the pivot
// away from the anchors' reference point. The object's transform scale scales it, and its
// children, about its pivot. Objects without a rect pass their parent's rect to their children.
class UiLayout {
  public:
    void build(const Engine& engine, Vec2 window_size);

    const std::vector<UiElement>& elements() const { return elements_; }
    // The frame of a canvas with the default settings, where overlays (adverts) are placed.
    const CanvasFrame& overlay_frame() const { return overlay_frame_; }
    // The topmost element under `point` that catches the pointer (one with an image, a text, a
    // button, a slider or a scroll bar), or null.
    const UiElement* hit(Vec2 point) const;
    const UiElement* find(const GameObject& object) const;
    // Position in draw order, or -1 for an object that is not drawn.
    int draw_index(const GameObject& object) const;

  private:
    std::vector<UiElement> elements_;
    CanvasFrame overlay_frame_;
};

}  // namespace vandor
