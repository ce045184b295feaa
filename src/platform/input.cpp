/*
 * Translates between keys and the names scenes use, and answers and resets the per-frame input
 * state. Names come from tables laid out in the order of the Key enumeration, and the reverse
 * lookup searches through the same function, so both directions agree.
 */
#include "platform/input.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace vandor {

namespace {

// Indexed directly by the key's number, from Escape at 0 to Right at 8, so the order must match
// the enumeration.
constexpr std::array<std::string_view, 9> kNamedKeys = {
    "Escape", "Enter", "Space", "Tab", "Backspace", "Up", "Down", "Left", "Right"};
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
constexpr std::array<std::string_view, 12> kFunctionKeys = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                            "F7", "F8", "F9", "F10", "F11", "F12"};
constexpr std::array<std::string_view, 13> kLaterKeys = {
    "LeftShift",  "RightShift",  "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "MouseLeft",
    "MouseRight", "MouseMiddle", "Mouse4",   "Mouse5",    "WheelUp", "WheelDown"};
// Checks only the count, 70 - 57 = 13; the order of the names must be kept by hand.
static_assert(kLaterKeys.size() == kKeyCount - static_cast<int>(Key::LeftShift));

}  // namespace

std::string_view key_name(Key key) {
    const int k = static_cast<int>(key);
    if (k < static_cast<int>(Key::A)) return kNamedKeys[k];
    // Key::C is 11 and Key::A is 9, so this takes one letter at offset 2. The view points into
    // static text and stays valid.
    if (k <= static_cast<int>(Key::Z)) return kLetters.substr(k - static_cast<int>(Key::A), 1);
    if (k <= static_cast<int>(Key::Digit9))
        return kDigits.substr(k - static_cast<int>(Key::Digit0), 1);
    if (k <= static_cast<int>(Key::F12)) return kFunctionKeys[k - static_cast<int>(Key::F1)];
    return kLaterKeys[k - static_cast<int>(Key::LeftShift)];
}

std::vector<Key> all_keys() {
    std::vector<Key> keys;
    for (int k = 0; k < kKeyCount; ++k) keys.push_back(static_cast<Key>(k));
    return keys;
}

std::optional<Key> key_from_name(std::string_view name) {
    // The comparison is exact, including case: "escape" finds no key.
    for (const Key key : all_keys())
        if (key_name(key) == name) return key;
    return std::nullopt;
}

bool Input::key_pressed(Key key) const {
    return std::find(keys_pressed.begin(), keys_pressed.end(), key) != keys_pressed.end();
}

// Leaves move, run, crouch, aim and fire untouched, since they describe what is held and not a
// single press.
void Input::clear_frame() {
    look = Vec2(0.0f);
    fire_pressed = jump_pressed = reload_pressed = flashlight_pressed = false;
    weapon_pressed.reset();
    weapon_scroll = 0;
    keys_pressed.clear();
}

}  // namespace vandor
