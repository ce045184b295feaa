/*
 * Converts between control values and places inside a control's rect. Pointer positions become
 * fractions along the longer side, and those become values; scrollbar_handle goes the other way.
 * scrollbar_grab_at is called when a press starts, and its result is passed to scrollbar_value_at
 * during the drag so the handle does not jump.
 */
#include "platform/ui_control_geometry.hpp"

#include <algorithm>

namespace vandor {

namespace {

// Position of `point` along `rect` on one axis, 0 at the start (left, or top when vertical).
float along(const UiRect& rect, Vec2 point, bool vertical) {
    const Vec2 size = rect.size();
    if (vertical) return size.y > 0 ? (point.y - rect.min.y) / size.y : 0.0f;
    return size.x > 0 ? (point.x - rect.min.x) / size.x : 0.0f;
}

float handle_share(const UiScrollbar& bar) {
    // The lower bound keeps a handle big enough to grab when size is tiny or zero.
    return std::clamp(bar.size, 0.05f, 1.0f);
}

}  // namespace

bool is_vertical(const UiRect& rect) {
    return rect.size().y > rect.size().x;
}

float slider_fraction(const UiSlider& slider) {
    const float span = slider.max_value - slider.min_value;
    // Also holds for a reversed range, where both differences are negative.
    return span == 0.0f ? 0.0f : std::clamp((slider.value() - slider.min_value) / span, 0.0f, 1.0f);
}

float slider_value_at(const UiSlider& slider, const UiRect& rect, Vec2 point) {
    float t = std::clamp(along(rect, point, is_vertical(rect)), 0.0f, 1.0f);
    if (is_vertical(rect)) t = 1.0f - t;  // vertical sliders grow upward
    return slider.min_value + t * (slider.max_value - slider.min_value);
}

UiRect scrollbar_handle(const UiScrollbar& bar, const UiRect& rect) {
    const float share = handle_share(bar);
    // The handle travels only the track it does not cover: with share 0.2 and value 0.5 it starts
    // at 0.4 and ends at 0.6.
    const float start = bar.value() * (1.0f - share);
    UiRect handle = rect;
    if (is_vertical(rect)) {
        handle.min.y = rect.min.y + start * rect.size().y;
        handle.max.y = handle.min.y + share * rect.size().y;
    } else {
        handle.min.x = rect.min.x + start * rect.size().x;
        handle.max.x = handle.min.x + share * rect.size().x;
    }
    return handle;
}

float scrollbar_value_at(const UiScrollbar& bar, const UiRect& rect, Vec2 point, float grab) {
    const float share = handle_share(bar);
    // A handle that fills the track cannot move, and the division below would be by zero.
    if (share >= 1.0f) return 0.0f;
    // Inverse of the handle's start: pointer at 0.5, grab 0.5 and share 0.2 give (0.5 - 0.1) / 0.8
    // = 0.5. The result can leave 0..1; set_value clamps it.
    return (along(rect, point, is_vertical(rect)) - grab * share) / (1.0f - share);
}

float scrollbar_grab_at(const UiScrollbar& bar, const UiRect& rect, Vec2 point) {
    const UiRect handle = scrollbar_handle(bar, rect);
    // Direction comes from the track, because a short handle in a vertical bar can be wider than
    // tall.
    const float t = along(handle, point, is_vertical(rect));
    // A press on the track outside the handle grabs the handle by its middle there.
    return t >= 0.0f && t <= 1.0f ? t : 0.5f;
}

}  // namespace vandor
