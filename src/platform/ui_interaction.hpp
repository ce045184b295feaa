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
// control or Esc closes it.
//
// Events are fed in window pixels before the frame, with the layout of what was drawn last.
class UiInteraction {
  public:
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
    ObjectRef hovered_;
    ObjectRef pressed_;
    float grab_ = 0.5f;  // where along a scroll bar's handle it was grabbed
};

}  // namespace vandor
