/*
 * Lets one finger at a time work the UI through the pointer calls. The first finger whose press
 * the UI takes becomes the pointer, and other fingers are ignored until it lifts. The layout is
 * asked for again at each event, so positions are scaled by the current window size.
 */
#include "platform/touch_pointer.hpp"

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/ui_interaction.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

namespace {

// A finger's place, 0..1 across the window, in the window pixels the layout is in.
Vec2 in_pixels(const UiLayout& layout, Vec2 at) {
    return at * layout.overlay_frame().window;
}

}  // namespace

TouchPointer::TouchPointer(Engine& engine, UiInteraction& ui,
                           std::function<const UiLayout&()> layout)
    : engine_(engine),
      screen_(engine.device().touch_screen()),
      ui_(ui),
      layout_(std::move(layout)) {
    screen_.add_listener(*this);
}

TouchPointer::~TouchPointer() {
    screen_.remove_listener(*this);
}

void TouchPointer::finger_down(const TouchPoint& finger) {
    if (pointer_) return;
    const UiLayout& layout = layout_();
    const Vec2 at = in_pixels(layout, finger.position);
    // A refused press leaves pointer_ empty, so a later finger can still take the role.
    if (!ui_.takes_press(engine_, layout, at)) return;
    pointer_ = finger.serial;
    // The pointer is moved there first, since it may have been elsewhere before this touch.
    ui_.pointer_moved(engine_, layout, at);
    ui_.pointer_pressed(engine_, layout, at);
}

void TouchPointer::finger_moved(const TouchPoint& finger, Vec2) {
    if (!is_pointer(finger)) return;
    const UiLayout& layout = layout_();
    ui_.pointer_moved(engine_, layout, in_pixels(layout, finger.position));
}

void TouchPointer::finger_up(const TouchPoint& finger) {
    if (!is_pointer(finger)) return;
    pointer_.reset();
    const UiLayout& layout = layout_();
    ui_.pointer_released(engine_, layout, in_pixels(layout, finger.position));
    ui_.cancel();  // nothing stays lit under a finger that has gone
}

}  // namespace vandor
