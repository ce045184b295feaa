/*
 * Sizes the touch buttons from millimetres to pixels, arranges them in two rows of three at the
 * lower right, and finds which one a touch hits. The constructor does all the geometry once; a
 * layout is not changed afterwards, so a new screen needs a new object.
 */
#include "fps-kit/touch_layout.hpp"

#include <algorithm>

namespace vandor {

// NextWeapon leaves the switch for the final return, and so would a new button without a case of
// its own.
Action touch_button_action(TouchButton button) {
    switch (button) {
        case TouchButton::Fire:
            return Action::Fire;
        case TouchButton::Aim:
            return Action::Aim;
        case TouchButton::Crouch:
            return Action::Crouch;
        case TouchButton::Jump:
            return Action::Jump;
        case TouchButton::Reload:
            return Action::Reload;
        case TouchButton::NextWeapon:
            break;
    }
    return Action::NextWeapon;
}

const char* touch_button_label(TouchButton button) {
    // Indexed by the enum's value, so the order must match TouchButton.
    static constexpr const char* kLabels[kTouchButtonCount] = {"FIRE", "AIM",    "CROUCH",
                                                               "JUMP", "RELOAD", "NEXT"};
    return kLabels[static_cast<int>(button)];
}

float TouchLayout::pixels_per_millimetre(float dpi) {
    // A NaN fails both comparisons and also gets the fallback, about 6.3 pixels per millimetre.
    const bool plausible = dpi >= 50.0f && dpi <= 1000.0f;
    return (plausible ? dpi : kFallbackDpi) / 25.4f;
}

TouchLayout::TouchLayout(Vec2 screen_pixels, float dpi, float clearance) : screen_(screen_pixels) {
    const float mm = pixels_per_millimetre(dpi);
    stick_rim_ = kStickRimMillimetres * mm;
    const float edge = kEdgeMillimetres * mm;
    const float bottom = screen_.y - std::max(clearance, 0.0f) - edge;
    // The block of two rows of three, at full size; on a small screen shrunk to stay in the
    // right half and on the screen, but never below the smallest button a thumb can hit.
    const float block_width =
        (kFireMillimetres + 2.0f * kGapMillimetres + 2.0f * kButtonMillimetres) * mm;
    const float block_height = (kFireMillimetres + kGapMillimetres + kButtonMillimetres) * mm;
    // The tighter of width and height decides. At 160 dpi, 640 by 360 pixels and no clearance, the
    // width allows 282 / 290, about 0.97, and the height 1.65, so the block shrinks to 0.97. The
    // floor is 9 / 12 = 0.75.
    const float shrink =
        std::clamp(std::min((screen_.x / 2.0f - edge) / block_width, bottom / block_height),
                   kMinButtonMillimetres / kButtonMillimetres, 1.0f);
    const float fire = kFireMillimetres * mm * shrink / 2.0f;
    const float small = kButtonMillimetres * mm * shrink / 2.0f;
    const float gap = kGapMillimetres * mm * shrink;
    // The fire button in the lower outside corner, where the thumb rests.
    const float column[3] = {screen_.x - edge - fire, screen_.x - edge - 2.0f * fire - gap - small,
                             screen_.x - edge - 2.0f * fire - 2.0f * gap - 3.0f * small};
    // Row 0 is the lower one, as y grows downward. At full size the row centres lie 8 and 25 mm
    // above `bottom`, and the column centres 14, 31 and 46 mm in from the right side.
    const float row[2] = {bottom - fire, bottom - 2.0f * fire - gap - small};
    const auto place = [&](TouchButton b, int c, int r, float radius) {
        buttons_[static_cast<int>(b)] = {Vec2(column[c], row[r]), radius};
    };
    place(TouchButton::Fire, 0, 0, fire);
    place(TouchButton::Aim, 1, 0, small);
    place(TouchButton::Crouch, 2, 0, small);
    place(TouchButton::Reload, 0, 1, small);
    place(TouchButton::Jump, 1, 1, small);
    place(TouchButton::NextWeapon, 2, 1, small);
}

std::optional<TouchButton> TouchLayout::button_at(Vec2 pixel) const {
    // The order of the search does not matter while the widened circles stay apart: small
    // neighbours are 15 mm between centres and reach 6.9 mm each. A much larger kSlack would let
    // the earlier button win.
    for (int b = 0; b < kTouchButtonCount; ++b)
        if (buttons_[b].contains(pixel, kSlack)) return static_cast<TouchButton>(b);
    return std::nullopt;
}

}  // namespace vandor
