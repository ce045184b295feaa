#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/touch_screen.hpp"

namespace vandor {

class Engine;
class UiInteraction;
class UiLayout;

// Fingers on the touch screen work the UI as the mouse's left button does: a tap on a button
// clicks it, and a finger on a slider, a scroll bar or a scrolled strip drags it. One finger at a
// time works the UI, the first that lands on a control (or anywhere while an interstitial advert
// takes every touch); fingers that land elsewhere are left to the touch controls, so a thumb on
// the movement stick does not stop the other hand from tapping pause.
class TouchPointer : public FingerListener {
  public:
    // `layout` is the UI as last drawn, in window pixels. Listens to the engine's touch screen
    // while it lives.
    TouchPointer(Engine& engine, UiInteraction& ui, std::function<const UiLayout&()> layout);
    ~TouchPointer() override;
    TouchPointer(const TouchPointer&) = delete;
    TouchPointer& operator=(const TouchPointer&) = delete;

    void finger_down(const TouchPoint& finger) override;
    void finger_moved(const TouchPoint& finger, Vec2 from) override;
    void finger_up(const TouchPoint& finger) override;

  private:
    bool is_pointer(const TouchPoint& finger) const { return pointer_ == finger.serial; }

    Engine& engine_;
    TouchScreen& screen_;  // the device's, which outlives an engine that is replaced
    UiInteraction& ui_;
    std::function<const UiLayout&()> layout_;
    std::optional<std::uint64_t> pointer_;  // the serial of the finger working the UI
};

}  // namespace vandor
