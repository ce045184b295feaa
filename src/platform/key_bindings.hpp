#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input.hpp"

namespace vandor {

class Log;
class Prefs;

// What the player can bind a key or mouse button to.
enum class Action {
    Forward,
    Back,
    Left,
    Right,
    Run,
    Jump,
    Crouch,
    Aim,
    Fire,
    Reload,
    NextWeapon,
    PreviousWeapon,
    Weapon1,  // Weapon1..Weapon5 follow in order
    Weapon5 = Weapon1 + 4,
    Pause,
    Flashlight,
};
inline constexpr int kActionCount = static_cast<int>(Action::Flashlight) + 1;
constexpr Action weapon_action(int slot) {
    return static_cast<Action>(static_cast<int>(Action::Weapon1) + slot);
}

struct ActionInfo {
    Action action;
    const char* name;   // in the preference key "input.bind.<name>" and in play scripts
    const char* label;  // what the Controls page calls it
    Key default_key;
};
const std::array<ActionInfo, kActionCount>& action_table();
const ActionInfo& action_info(Action action);
std::optional<Action> action_from_name(std::string_view name);
// "input.bind.<name>": the key's number (Key) is the stored value.
std::string binding_pref_key(Action action);

// Why `code` cannot be the key of `action`, or nothing when it can: a number that names no key,
// F3 and F12 (the window's frame overlay and screenshot), and Escape for anything but pause (Esc
// always frees the pointer, so it must not also fire or jump).
std::optional<std::string> binding_refusal(Action action, std::int32_t code);

// One key per action, no key for two actions.
class KeyBindings {
  public:
    // The default keys.
    KeyBindings();
    // The stored bindings. A stored value that is refused, or that duplicates another action's
    // key (the one of the two that is not its own default gives way), is ignored: the action
    // keeps its default, and `log`, when given, gets a line naming the key and the value.
    static KeyBindings load(const Prefs& prefs, Log* log);

    Key key_of(Action action) const { return keys_[static_cast<std::size_t>(action)]; }
    // The action bound to `key`, if any.
    std::optional<Action> action_on(Key key) const;

  private:
    std::array<Key, kActionCount> keys_;
};

struct Rebinding {
    std::optional<Action> swapped;       // the action that took the old key in exchange
    std::optional<std::string> refusal;  // why nothing was stored
};
// Binds `action` to `key` as the Controls page does, storing the change: an action that had
// `key` takes `action`'s old key in exchange. Refused (nothing stored) for a key the action cannot
// have, or when the other action cannot have the old key (only pause may have Escape).
Rebinding rebind(Prefs& prefs, Action action, Key key);
// Stores the default key of every action.
void restore_default_bindings(Prefs& prefs);

}  // namespace vandor
