#pragma once

#include "platform/ui.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

// Where the parts of sliders and scroll bars sit inside their rect, shared by drawing and by the
// pointer so that what the player drags is what they see. A rect taller than wide is vertical:
// a vertical slider grows upward, a vertical scroll bar's value 0 is at the top.

bool is_vertical(const UiRect& rect);

// 0..1: how far along its track the slider's value is.
float slider_fraction(const UiSlider& slider);
// The slider value for a pointer at `point` (not yet clamped or rounded).
float slider_value_at(const UiSlider& slider, const UiRect& rect, Vec2 point);

// The handle of a scroll bar: `size` of the track long, `value` of the way along the rest.
UiRect scrollbar_handle(const UiScrollbar& bar, const UiRect& rect);
// The value that puts the handle's point `grab` (0..1 along the handle) under `point`.
float scrollbar_value_at(const UiScrollbar& bar, const UiRect& rect, Vec2 point, float grab);
// Where along the handle (0..1) `point` lies.
float scrollbar_grab_at(const UiScrollbar& bar, const UiRect& rect, Vec2 point);

}  // namespace vandor
