#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include "platform/input.hpp"
#include "platform/key_bindings.hpp"
#include "platform/math.hpp"

namespace vandor {

class Log;
class Prefs;

// Turns the player's keys and buttons into Input through the key bindings: presses (jump, reload,
// weapons, flashlight, fire), held moves and run, and crouch and aim either held or toggled by a
// press, as the desktop settings say. Input's walking and run follow the held keys (the window
// adds the game controller's sticks). The window front feeds it the keyboard, the mouse and the
// game controller's buttons; a play script's `press` feeds it as a keyboard would. Held controls
// change Input only when they go down or up, so a state set otherwise (a play script's `crouch
// on`) stays until the control moves.
class ControlMapper {
  public:
    // Starts from the stored bindings, quietly; `load_bindings` with a log reports ignored ones.
    explicit ControlMapper(Prefs& prefs);

    // Reads the stored bindings again; `log`, when given, gets a line for each one ignored.
    void load_bindings(Log* log);
    const KeyBindings& bindings() const { return bindings_; }
    // Binds as the Controls page does (see vandor::rebind) and plays with the change at once.
    Rebinding rebind(Action action, Key key);
    // Every action back on its default key, stored and in play.
    void restore_defaults();

    // A key or mouse button went down or up; the action it is bound to, if any, is returned.
    std::optional<Action> key_down(Key key, Input& input);
    void key_up(Key key, Input& input);
    // The same for an action reached otherwise (a game controller's button).
    void action_down(Action action, Input& input);
    void action_up(Action action, Input& input);

    // Walking from an on-screen stick (x to the right, y forward, each -1..1), on top of the move
    // keys, and whether it runs. It stays until it is set again.
    void set_stick(Vec2 move, bool run, Input& input);

    // Walking from the held move keys and the stick: x to the right, y forward, each -1..1.
    Vec2 held_move() const;
    bool held(Action action) const { return held_.test(static_cast<std::size_t>(action)); }
    // The run key is held or the stick is pushed to run.
    bool running() const { return held(Action::Run) || stick_run_; }
    // Lets go of everything held (the window lost its focus); a toggled crouch or aim stays.
    void release_all(Input& input);
    // Play has just started with the keys and buttons `down` already held (pressed in a menu or
    // through the play tap): the held controls among them, the moves, run, and crouch and aim
    // where they are held, count as if pressed now. A press (a jump, a weapon, a toggle) waits for
    // the key's next press.
    void take_up_held_keys(const std::vector<Key>& down, Input& input);

  private:
    bool toggles(Action action) const;
    // The action lasts exactly as long as its key is held.
    bool follows_hold(Action action) const;
    void show_held(Input& input) const;

    Prefs& prefs_;
    KeyBindings bindings_;
    std::bitset<kActionCount> held_;
    Vec2 stick_{0.0f};
    bool stick_run_ = false;
};

}  // namespace vandor
