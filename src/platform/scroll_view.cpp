/*
 * Places scrolled content from the bar's value once a frame and turns a drag back into such a
 * value, both through the overhang, the width by which the content exceeds the viewport.
 */
#include "platform/scroll_view.hpp"

#include <algorithm>

#include "platform/reflection_builder.hpp"

namespace vandor {

float ScrollView::content_x(float value, float content_width, float viewport_width) {
    const float overhang = std::max(0.0f, content_width - viewport_width);
    // Content 1000 wide in a viewport of 400 overhangs by 600: value 0 gives x 300, 0.5 gives 0
    // and 1 gives -300.
    return overhang / 2.0f - std::clamp(value, 0.0f, 1.0f) * overhang;
}

float ScrollView::value_dragged(float start_value, float units) const {
    const RectTransform* viewport = game_object().rect();
    const RectTransform* moved = content.get();
    const float overhang = viewport && moved ? moved->size.x - viewport->size.x : 0.0f;
    // Without an overhang, or with a rect missing, there is nothing to drag and the division below
    // would be by zero.
    if (overhang <= 0.0f) return std::clamp(start_value, 0.0f, 1.0f);
    return std::clamp(start_value - units / overhang, 0.0f, 1.0f);
}

void ScrollView::late_update() {
    RectTransform* viewport = game_object().rect();
    RectTransform* moved = content.get();
    UiScrollbar* bar = horizontal_scrollbar.get();
    if (!viewport || !moved || !bar) return;
    moved->position.x = content_x(bar->value(), moved->size.x, viewport->size.x);
}

void register_scroll_view() {
    TypeRegistry::global()
        .component<ScrollView>("ScrollView")
        .field("content", &ScrollView::content)
        .field("horizontal_scrollbar", &ScrollView::horizontal_scrollbar);
}

}  // namespace vandor
