#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.hpp"

namespace vandor {

// A finger on the screen. Positions run from 0 to 1 across the window, left to right and top to
// bottom. `serial` tells apart two touches that reuse one id.
struct TouchPoint {
    std::int64_t id = 0;
    std::uint64_t serial = 0;
    Vec2 start{0.0f};
    Vec2 position{0.0f};
};

// Hears the fingers as they go down, move and come up, in the order the platform reports them.
class FingerListener {
  public:
    virtual ~FingerListener() = default;
    virtual void finger_down(const TouchPoint& finger) = 0;
    virtual void finger_moved(const TouchPoint& finger, Vec2 from) = 0;
    virtual void finger_up(const TouchPoint& finger) = 0;
};

// The fingers on the screen, by the platform's finger id: the window's touch events and a play
// script's `finger` commands both come in here. What the platform gives is taken as it comes:
// a down for an id that is already down lifts the old touch first, a move or an up for an id
// that is not down is ignored, positions beyond the window are clamped to its edge and one that
// is not a number is ignored. So no listener ever sees a finger that stays down for good.
class TouchScreen {
  public:
    void press(std::int64_t id, Vec2 position);
    void move(std::int64_t id, Vec2 position);
    void lift(std::int64_t id);
    // Every finger comes up (the window lost its focus, the application starts again).
    void lift_all();

    const std::vector<TouchPoint>& fingers() const { return fingers_; }
    const TouchPoint* find(std::int64_t id) const;
    // Whether any finger has come down since the start.
    bool touched() const { return next_serial_ > 1; }

    // A listener hears every change from now on until it is removed; one removed while the
    // others are told about a change hears nothing more.
    void add_listener(FingerListener& listener);
    void remove_listener(FingerListener& listener);

  private:
    std::vector<TouchPoint>::iterator held(std::int64_t id);
    template <class Tell>
    void tell(Tell tell_one);

    std::vector<TouchPoint> fingers_;
    std::vector<FingerListener*> listeners_;
    std::uint64_t next_serial_ = 1;
};

}  // namespace vandor
