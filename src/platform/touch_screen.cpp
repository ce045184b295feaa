/*
 * Keeps the list of fingers that are down and reports each change to the registered listeners.
 * Each change updates fingers_ first and only then goes through tell with a copy of the finger, so
 * a listener that looks at the screen sees the new state and may itself press or lift fingers.
 */
#include "platform/touch_screen.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vandor {

namespace {

std::optional<Vec2> on_screen(Vec2 position) {
    // This comes before the clamp because clamping would not reliably remove a NaN; infinities are
    // dropped here too rather than moved to an edge.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return std::nullopt;
    return glm::clamp(position, Vec2(0.0f), Vec2(1.0f));
}

}  // namespace

template <class Tell>
void TouchScreen::tell(Tell tell_one) {
    // A copy: a listener may remove itself, or another, while it is told.
    const std::vector<FingerListener*> listening = listeners_;
    // The second lookup keeps a listener that was removed during this round from being called; one
    // added during it hears from the next change on.
    for (FingerListener* listener : listening)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            tell_one(*listener);
}

std::vector<TouchPoint>::iterator TouchScreen::held(std::int64_t id) {
    return std::find_if(fingers_.begin(), fingers_.end(),
                        [&](const TouchPoint& finger) { return finger.id == id; });
}

const TouchPoint* TouchScreen::find(std::int64_t id) const {
    const auto it = const_cast<TouchScreen*>(this)->held(id);
    return it == fingers_.end() ? nullptr : &*it;
}

void TouchScreen::press(std::int64_t id, Vec2 position) {
    const std::optional<Vec2> at = on_screen(position);
    if (!at) return;
    // Lifting first keeps at most one entry per id, which held relies on.
    lift(id);  // the platform lost this id's up
    const TouchPoint finger{id, next_serial_++, *at, *at};
    fingers_.push_back(finger);
    tell([&](FingerListener& listener) { listener.finger_down(finger); });
}

void TouchScreen::move(std::int64_t id, Vec2 position) {
    const std::optional<Vec2> at = on_screen(position);
    const auto it = held(id);
    // Compared after clamping: moving from x 1.2 to 1.3 stays at 1.0 and tells nobody.
    if (!at || it == fingers_.end() || it->position == *at) return;
    const Vec2 from = it->position;
    it->position = *at;
    const TouchPoint finger = *it;
    tell([&](FingerListener& listener) { listener.finger_moved(finger, from); });
}

void TouchScreen::lift(std::int64_t id) {
    const auto it = held(id);
    if (it == fingers_.end()) return;
    const TouchPoint finger = *it;
    fingers_.erase(it);
    tell([&](FingerListener& listener) { listener.finger_up(finger); });
}

void TouchScreen::lift_all() {
    while (!fingers_.empty()) lift(fingers_.front().id);
}

void TouchScreen::add_listener(FingerListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void TouchScreen::remove_listener(FingerListener& listener) {
    std::erase(listeners_, &listener);
}

}  // namespace vandor
