#pragma once

#include "platform/component.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// The UI toolkit's horizontal scroll view: its own rect is the viewport, and each frame its
// content (a child rect centred in it) is placed from the scroll bar's value, 0 showing the
// content's left end and 1 its right end. Content narrower than the viewport stays centred.
class ScrollView : public Component {
  public:
    RectRef content;
    ScrollbarRef horizontal_scrollbar;

    // The content's x position for a scroll value, given the content and viewport widths.
    static float content_x(float value, float content_width, float viewport_width);
    // The scroll value once the content, at `start_value`, has been dragged `units` to the right
    // (negative: to the left) in the viewport's units: the content follows the pointer, held at
    // its two ends.
    float value_dragged(float start_value, float units) const;

  protected:
    void late_update() override;
};

void register_scroll_view();

}  // namespace vandor
