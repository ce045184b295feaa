#pragma once

#include <array>
#include <optional>

#include "platform/key_bindings.hpp"
#include "platform/math.hpp"

namespace vandor {

// The buttons of the touch controls, each working one of the player's actions.
enum class TouchButton { Fire, Aim, Crouch, Jump, Reload, NextWeapon };
inline constexpr int kTouchButtonCount = 6;
Action touch_button_action(TouchButton button);
const char* touch_button_label(TouchButton button);

// A round control on the screen, in pixels from the top left.
struct TouchCircle {
    Vec2 center{0.0f};
    float radius = 0.0f;

    bool contains(Vec2 point, float slack = 1.0f) const {
        return glm::length(point - center) <= radius * slack;
    }
};

// Where the touch controls sit on a screen of a given size and density: the buttons in a block
// low on the right, for the right thumb, sized in millimetres so that they are as big under a
// thumb on a phone as on a tablet (on a screen too small for them, shrunk as far as 9 mm); the
// stick's reach, also in millimetres.
class TouchLayout {
  public:
    static constexpr float kButtonMillimetres = 12.0f;
    static constexpr float kMinButtonMillimetres = 9.0f;  // what a small screen shrinks them to
    static constexpr float kFireMillimetres = 16.0f;      // the fire button, the one held longest
    static constexpr float kStickRimMillimetres = 12.0f;
    static constexpr float kEdgeMillimetres = 6.0f;
    static constexpr float kGapMillimetres = 3.0f;
    // A density to size by when the display reports none, or one no screen has (a virtual X
    // server's): a phone's baseline.
    static constexpr float kFallbackDpi = 160.0f;
    // A thumb lands a little off; a touch this much beyond a button's edge still presses it.
    static constexpr float kSlack = 1.15f;

    // `clearance` pixels at the bottom of the screen stay free of buttons (for the HUD's readouts).
    TouchLayout(Vec2 screen_pixels, float dpi, float clearance = 0.0f);

    static float pixels_per_millimetre(float dpi);
    Vec2 screen() const { return screen_; }
    const TouchCircle& button(TouchButton b) const { return buttons_[static_cast<int>(b)]; }
    // The button under a touch at `pixel`, if any.
    std::optional<TouchButton> button_at(Vec2 pixel) const;
    // How far from where the thumb landed the stick reaches its rim, in pixels.
    float stick_rim() const { return stick_rim_; }

  private:
    Vec2 screen_;
    float stick_rim_;
    std::array<TouchCircle, kTouchButtonCount> buttons_;
};

}  // namespace vandor
