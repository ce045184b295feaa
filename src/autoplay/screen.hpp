#pragma once

#include <charconv>
#include <optional>
#include <string>

#include "platform/component_lookup.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// What the bot reads off the screen: which panels show and what their labels say, found through
// the components that own them.

inline bool shows(const ObjectRef& object) {
    const GameObject* o = object.get();
    return o && o->active_in_hierarchy();
}

// The whole number a label shows, or none when it shows something else.
inline std::optional<int> shown_number(const TextRef& label) {
    const GameObject* o = label.game_object();
    if (!label || !o->active_in_hierarchy()) return std::nullopt;
    const std::string& text = label->text;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace vandor
