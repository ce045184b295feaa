#pragma once

#include "platform/handles.hpp"
#include "platform/input.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

class Engine;

// The pointer and keyboard on the UI, as a player's finger would work it: a press and release
// over the same button is a tap that runs its on-click calls; a press on a slider or scroll bar
// drags it, firing its on-value-changed calls on every change; a key press clicks the topmost
// button with a matching KeyShortcut. Only objects active in hierarchy are reached, and only
// interactable buttons. While an interstitial advert shows it takes every click, and its close
// control or Esc closes it. A press inside a ScrollView's viewport that then slides sideways
// drags the strip instead: its content follows the pointer and the button it started on is not
// tapped.
//
// Events are fed in window pixels before the frame, with the layout of what was drawn last.
class UiInteraction {
  public:
    // Whether a press at `point` would work the UI: a control or a scrolled strip is under it,
    // or an interstitial takes every press.
    bool takes_press(Engine& engine, const UiLayout& layout, Vec2 point) const;

    void pointer_moved(Engine& engine, const UiLayout& layout, Vec2 point);
    void pointer_pressed(Engine& engine, const UiLayout& layout, Vec2 point);
    void pointer_released(Engine& engine, const UiLayout& layout, Vec2 point);
    void key_pressed(Engine& engine, const UiLayout& layout, Key key);
    // Forgets a press in progress (the pointer was captured for mouse look, say).
    void cancel();

    // For the painter's tints: the control under the pointer, and the one held down.
    GameObject* hovered() const { return hovered_.get(); }
    GameObject* pressed() const { return pressed_.get(); }

  private:
    void drag_strip(Engine& engine, const UiLayout& layout, Vec2 point);

    ObjectRef hovered_;
    ObjectRef pressed_;
    float grab_ = 0.5f;  // where along a scroll bar's handle it was grabbed
    // The scroll view a press began in, where, at which scroll value, and whether it slid far
    // enough to be a drag of the strip.
    ObjectRef strip_;
    Vec2 strip_press_{0.0f};
    float strip_start_ = 0.0f;
    bool strip_dragged_ = false;
};

}  // namespace vandor
