/*
 * Translates key and action events into changes on the caller's Input. A key is looked up in the
 * loaded bindings and passed to action_down or action_up, which update the held set, refresh
 * movement through show_held and then apply the effect of the action itself. The stick is kept
 * beside the held set, and the two are summed on each refresh. Changed bindings are stored in the
 * preferences first and then reloaded from them.
 */
#include "platform/control_mapper.hpp"

#include "platform/desktop_settings.hpp"

namespace vandor {

ControlMapper::ControlMapper(Prefs& prefs) : prefs_(prefs) {
    load_bindings(nullptr);
}

void ControlMapper::load_bindings(Log* log) {
    bindings_ = KeyBindings::load(prefs_, log);
}

Rebinding ControlMapper::rebind(Action action, Key key) {
    Rebinding done = vandor::rebind(prefs_, action, key);
    load_bindings(nullptr);
    return done;
}

void ControlMapper::restore_defaults() {
    restore_default_bindings(prefs_);
    load_bindings(nullptr);
}

// Reads the setting at each call, so a change made between press and release already counts at the
// release.
bool ControlMapper::toggles(Action action) const {
    const DesktopSettings settings(prefs_);
    if (action == Action::Crouch) return settings.get(DesktopSetting::CrouchToggle) != 0;
    if (action == Action::Aim) return settings.get(DesktopSetting::AimToggle) != 0;
    return false;
}

bool ControlMapper::follows_hold(Action action) const {
    switch (action) {
        case Action::Forward:
        case Action::Back:
        case Action::Left:
        case Action::Right:
        case Action::Run:
            return true;
        case Action::Crouch:
        case Action::Aim:
            return !toggles(action);
        // Fire is among these, so a button held since before play began does not start shooting.
        default:
            return false;
    }
}

std::optional<Action> ControlMapper::key_down(Key key, Input& input) {
    const std::optional<Action> action = bindings_.action_on(key);
    if (action) action_down(*action, input);
    return action;
}

void ControlMapper::key_up(Key key, Input& input) {
    if (const std::optional<Action> action = bindings_.action_on(key)) action_up(*action, input);
}

void ControlMapper::action_down(Action action, Input& input) {
    const bool was_held = held(action);
    held_.set(static_cast<std::size_t>(action));
    // A repeated down for a held action stops here; otherwise it would flip a toggled crouch again
    // or scroll another weapon.
    if (was_held) return;
    show_held(input);
    switch (action) {
        case Action::Crouch:
            input.crouch = toggles(action) ? !input.crouch : true;
            break;
        case Action::Aim:
            input.aim = toggles(action) ? !input.aim : true;
            break;
        case Action::Fire:
            // A press counts only when fire was not already on, as it can be when something else
            // set it.
            if (!input.fire) input.fire_pressed = true;
            input.fire = true;
            break;
        case Action::Jump:
            input.jump_pressed = true;
            break;
        case Action::Reload:
            input.reload_pressed = true;
            break;
        case Action::NextWeapon:
            ++input.weapon_scroll;
            break;
        case Action::PreviousWeapon:
            --input.weapon_scroll;
            break;
        case Action::Flashlight:
            input.flashlight_pressed = true;
            break;
        default:
            // Counts weapons from zero: Weapon1 gives 0 and Weapon3 gives 2, as long as the five
            // enumerators stay consecutive.
            if (action >= Action::Weapon1 && action <= Action::Weapon5)
                input.weapon_pressed = static_cast<int>(action) - static_cast<int>(Action::Weapon1);
            break;
    }
}

void ControlMapper::action_up(Action action, Input& input) {
    // Without a matching down nothing changes, so a crouch or aim set by other means survives
    // release_all.
    if (!held(action)) return;
    held_.reset(static_cast<std::size_t>(action));
    show_held(input);
    if (action == Action::Fire) input.fire = false;
    if (action == Action::Crouch && !toggles(action)) input.crouch = false;
    if (action == Action::Aim && !toggles(action)) input.aim = false;
}

void ControlMapper::set_stick(Vec2 move, bool run, Input& input) {
    stick_ = move;
    stick_run_ = run;
    show_held(input);
}

Vec2 ControlMapper::held_move() const {
    const auto axis = [&](Action plus, Action minus) {
        return static_cast<float>(held(plus)) - static_cast<float>(held(minus));
    };
    // Opposite keys cancel to 0. Forward held with the stick at y 0.5 sums to 1.5, which the clamp
    // cuts to 1.
    const Vec2 move =
        Vec2(axis(Action::Right, Action::Left), axis(Action::Forward, Action::Back)) + stick_;
    return glm::clamp(move, Vec2(-1.0f), Vec2(1.0f));
}

void ControlMapper::show_held(Input& input) const {
    input.move = held_move();
    input.run = running();
}

void ControlMapper::release_all(Input& input) {
    // Cleared before the keys, because each action_up that lets go of a key recomputes move and
    // run from the stick too.
    stick_ = Vec2(0.0f);
    stick_run_ = false;
    for (const ActionInfo& info : action_table()) action_up(info.action, input);
    show_held(input);  // the stick, even with no key held
}

void ControlMapper::take_up_held_keys(const std::vector<Key>& down, Input& input) {
    for (const Key key : down) {
        const std::optional<Action> action = bindings_.action_on(key);
        if (action && follows_hold(*action)) action_down(*action, input);
    }
}

}  // namespace vandor
