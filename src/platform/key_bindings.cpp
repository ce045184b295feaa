/*
 * Decides which key or mouse button triggers each action, with the choice kept in Prefs as one
 * integer per action. Loading starts from the defaults, lays the stored values over them and then
 * settles clashes. Rebinding loads that same effective state before it writes, so a swap starts
 * from the keys actually in use. Both put a candidate key through binding_refusal first.
 */
#include "platform/key_bindings.hpp"

#include <algorithm>
#include <utility>

#include "platform/log.hpp"
#include "platform/prefs.hpp"

namespace vandor {

const std::array<ActionInfo, kActionCount>& action_table() {
    // Rows must stay in enum order, since action_info and the clash pass in load use the action's
    // value as the index. Each default must be distinct and acceptable to binding_refusal, because
    // load falls back to it without a further check.
    static const std::array<ActionInfo, kActionCount> kTable = {{
        {Action::Forward, "forward", "Move forward", letter_key('W')},
        {Action::Back, "back", "Move back", letter_key('S')},
        {Action::Left, "left", "Move left", Key::A},
        {Action::Right, "right", "Move right", letter_key('D')},
        {Action::Run, "run", "Run", Key::LeftShift},
        {Action::Jump, "jump", "Jump", Key::Space},
        {Action::Crouch, "crouch", "Crouch", letter_key('C')},
        {Action::Aim, "aim", "Aim down sights", Key::MouseRight},
        {Action::Fire, "fire", "Fire", Key::MouseLeft},
        {Action::Reload, "reload", "Reload", letter_key('R')},
        {Action::NextWeapon, "next_weapon", "Next weapon", Key::WheelDown},
        {Action::PreviousWeapon, "previous_weapon", "Previous weapon", Key::WheelUp},
        {weapon_action(0), "weapon_1", "Weapon 1", digit_key(1)},
        {weapon_action(1), "weapon_2", "Weapon 2", digit_key(2)},
        {weapon_action(2), "weapon_3", "Weapon 3", digit_key(3)},
        {weapon_action(3), "weapon_4", "Weapon 4", digit_key(4)},
        {weapon_action(4), "weapon_5", "Weapon 5", digit_key(5)},
        {Action::Pause, "pause", "Pause", Key::Escape},
        {Action::Flashlight, "flashlight", "Flashlight", letter_key('F')},
    }};
    return kTable;
}

const ActionInfo& action_info(Action action) {
    return action_table()[static_cast<std::size_t>(action)];
}

// The match is exact and case-sensitive.
std::optional<Action> action_from_name(std::string_view name) {
    for (const ActionInfo& info : action_table())
        if (name == info.name) return info.action;
    return std::nullopt;
}

std::string binding_pref_key(Action action) {
    return std::string("input.bind.") + action_info(action).name;
}

std::optional<std::string> binding_refusal(Action action, std::int32_t code) {
    // The range is tested before the cast, so a stored number outside it is turned away before it
    // is treated as a Key.
    if (code < 0 || code >= kKeyCount) return std::to_string(code) + " names no key";
    const Key key = static_cast<Key>(code);
    if (key == function_key(3) || key == Key::F12)
        return std::string(key_name(key)) + " is kept for the window (frame overlay, screenshot)";
    if (key == Key::Escape && action != Action::Pause)
        return std::string("Escape is kept for pause");
    return std::nullopt;
}

KeyBindings::KeyBindings() {
    for (const ActionInfo& info : action_table())
        keys_[static_cast<std::size_t>(info.action)] = info.default_key;
}

KeyBindings KeyBindings::load(const Prefs& prefs, Log* log) {
    KeyBindings bindings;
    // True where an action holds a stored key other than its default; only such an action can give
    // way in a clash.
    std::array<bool, kActionCount> custom{};
    // Reports the number as stored. It stays in prefs, since load only reads them.
    const auto ignore = [&](const ActionInfo& info, const std::string& why) {
        if (log)
            log->line("Saved " + binding_pref_key(info.action) + " " +
                      std::to_string(prefs.get_int(binding_pref_key(info.action))) + " " + why +
                      "; playing with " + std::string(key_name(info.default_key)));
    };
    for (const ActionInfo& info : action_table()) {
        const std::string key = binding_pref_key(info.action);
        if (!prefs.has_key(key)) continue;
        const std::int32_t code = prefs.get_int(key);
        if (const auto refused = binding_refusal(info.action, code)) {
            ignore(info, "is refused: " + *refused);
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(info.action);
        bindings.keys_[at] = static_cast<Key>(code);
        // A stored value equal to the default does not count as custom, so the action cannot lose
        // its own default key to another one.
        custom[at] = bindings.keys_[at] != info.default_key;
    }
    // Each pass sends one more custom binding back to its default, so this ends.
    for (bool changed = true; changed;) {
        // One change ends both scans and starts them over, since a key put back to its default may
        // now clash with another custom one. With jump stored as W and fire as Space, jump first
        // yields W to forward and returns to Space; the next pass then sends fire back to
        // MouseLeft.
        changed = false;
        for (std::size_t a = 0; a < bindings.keys_.size() && !changed; ++a)
            for (std::size_t b = 0; b < bindings.keys_.size() && !changed; ++b) {
                // When both holders are custom, the one earlier in the enum gives way.
                if (a == b || bindings.keys_[a] != bindings.keys_[b] || !custom[a]) continue;
                const ActionInfo& info = action_table()[a];
                ignore(info, "is the key of " + std::string(action_table()[b].name) + " too");
                bindings.keys_[a] = info.default_key;
                custom[a] = false;
                changed = true;
            }
    }
    return bindings;
}

// The position in keys_ is the action's value, so the offset of the match converts straight back
// to an Action.
std::optional<Action> KeyBindings::action_on(Key key) const {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) return std::nullopt;
    return static_cast<Action>(found - keys_.begin());
}

Rebinding rebind(Prefs& prefs, Action action, Key key) {
    if (auto refused = binding_refusal(action, static_cast<std::int32_t>(key)))
        return {.swapped = std::nullopt, .refusal = std::move(refused)};
    // Loaded without a log, so a rebinding does not report ignored values again.
    const KeyBindings bindings = KeyBindings::load(prefs, nullptr);
    const Key old_key = bindings.key_of(action);
    const std::optional<Action> holder = bindings.action_on(key);
    if (holder && *holder != action) {
        // Checked before either write, so a refusal leaves prefs untouched. With the defaults,
        // moving pause to Space stops here, as jump would have to take Escape.
        if (auto refused = binding_refusal(*holder, static_cast<std::int32_t>(old_key)))
            return {.swapped = std::nullopt,
                    .refusal = std::string(key_name(key)) + " is the key of " +
                               action_info(*holder).label + ", which cannot take " +
                               std::string(key_name(old_key)) + " in exchange: " + *refused};
        // Both halves of a swap are stored: with the defaults, giving Space to run stores
        // LeftShift for jump and Space for run. Without this write the next load would find two
        // actions on Space.
        prefs.set_int(binding_pref_key(*holder), static_cast<std::int32_t>(old_key));
    }
    // Written even when the action already has the key, which replaces a stored value that load
    // had ignored.
    prefs.set_int(binding_pref_key(action), static_cast<std::int32_t>(key));
    if (holder == action) return {};
    return {.swapped = holder, .refusal = std::nullopt};
}

// Writes the defaults out instead of removing the stored values; load then sees them as not
// custom.
void restore_default_bindings(Prefs& prefs) {
    for (const ActionInfo& info : action_table())
        prefs.set_int(binding_pref_key(info.action), static_cast<std::int32_t>(info.default_key));
}

}  // namespace vandor
