#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace vandor {

// Keys a scene can name (KeyShortcut) and the window front reports when they are pressed.
enum class Key {
    Escape,
    Enter,
    Space,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    A,  // A..Z follow in order
    Z = A + 25,
    Digit0,  // 0..9 follow in order
    Digit9 = Digit0 + 9,
    F1,  // F1..F12 follow in order
    F12 = F1 + 11,
    // New keys go at the end: a key's number is what a stored binding holds.
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    MouseLeft,
    MouseRight,
    MouseMiddle,
    Mouse4,
    Mouse5,
    WheelUp,
    WheelDown,
};
inline constexpr int kKeyCount = static_cast<int>(Key::WheelDown) + 1;

// The key of a capital letter 'A'..'Z', of a digit 0..9, of a function key 1..12.
constexpr Key letter_key(char letter) {
    return static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A'));
}
constexpr Key digit_key(int digit) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}
constexpr Key function_key(int number) {
    return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
}

// The name a scene uses for a key: "Escape", "Enter", "Space", "Tab", "Backspace", "Up", "Down",
// "Left", "Right", "A".."Z", "0".."9", "F1".."F12", "LeftShift", "RightShift", "LeftCtrl",
// "RightCtrl", "LeftAlt", "RightAlt", and the mouse: "MouseLeft", "MouseRight", "MouseMiddle",
// "Mouse4", "Mouse5", "WheelUp", "WheelDown".
std::string_view key_name(Key key);
std::optional<Key> key_from_name(std::string_view name);
std::vector<Key> all_keys();

// What the player does this frame, as the FPS kit reads it. The window front fills it from the
// mouse, the keyboard and a gamepad before each frame; headless runs leave it idle (or a play
// script sets it). "Pressed" fields are true only for the frame in which the press happened.
class Input {
  public:
    // Walking: x to the right, y forward, each in -1..1.
    Vec2 move{0.0f};
    // Turning this frame in degrees: x to the right, y upward, with the player's sensitivity and
    // invert-Y setting already applied.
    Vec2 look{0.0f};
    bool run = false;
    bool crouch = false;  // held
    bool aim = false;     // held: aim down the sights
    bool fire = false;    // held
    bool fire_pressed = false;
    bool jump_pressed = false;
    bool reload_pressed = false;
    bool flashlight_pressed = false;
    // Weapon slot chosen with 1..5 (0..4), or none.
    std::optional<int> weapon_pressed;
    // Mouse wheel or shoulder buttons this frame: positive for the next weapon.
    int weapon_scroll = 0;
    std::vector<Key> keys_pressed;

    bool key_pressed(Key key) const;

    // The game asks for mouse look while the player is in control: the pointer is captured and
    // the left button fires. Otherwise the pointer is free and the left button taps the UI.
    bool look_mode() const { return look_mode_; }
    void set_look_mode(bool on) { look_mode_ = on; }
    // The touch controls are on the screen: the pointer stays free for them and the UI.
    bool touch_controls() const { return touch_controls_; }
    void set_touch_controls(bool shown) { touch_controls_ = shown; }

    // Clears what happened this frame (look, presses, wheel), keeping held keys and look mode.
    void clear_frame();

  private:
    bool look_mode_ = false;
    bool touch_controls_ = false;
};

}  // namespace vandor
