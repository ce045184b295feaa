/*
 * Setters for slider and scroll bar values that report whether anything changed.
 */
#include "platform/ui.hpp"

#include <cmath>

namespace vandor {

bool UiSlider::set_value(float v) {
    // Sorted bounds let a slider run backwards, such as from 10 to 0.
    v = std::clamp(v, std::min(min_value, max_value), std::max(min_value, max_value));
    if (whole_numbers) v = std::round(v);
    if (v == value_) return false;
    value_ = v;
    return true;
}

bool UiScrollbar::set_value(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return false;
    value_ = v;
    return true;
}

}  // namespace vandor
