#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

// Marks the root of a UI tree. Its descendants with a rect are laid out on a canvas of
// `reference_resolution` units scaled to the window (see UiLayout) and drawn over the 3D view;
// canvases with a higher `sort_order` draw on top.
class Canvas : public Component {
  public:
    int sort_order = 0;
    Vec2 reference_resolution = CanvasFrame::kReference;
    // Keeps the whole reference canvas in view in a window of any shape (see CanvasFrame).
    bool expand = true;
    // Without `expand`: 0 scales with the window's width, 1 with its height, values between
    // blend the two.
    float match_width_or_height = 0.5f;

    std::optional<float> match() const {
        return expand ? std::nullopt : std::optional<float>(match_width_or_height);
    }
};

void register_canvas();

}  // namespace vandor
