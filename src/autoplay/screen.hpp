#pragma once

#include <charconv>
#include <optional>
#include <string>

#include "platform/engine.hpp"
#include "platform/reflection.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// What the bot reads off the screen: which panels show and what their labels say, found through
// the components that own them.

// The first live component of class T on an object active in hierarchy; null when none.
template <class T>
T* shown_component(const Engine& engine) {
    const ClassInfo* type = TypeRegistry::global().find<T>();
    if (!type) return nullptr;
    for (Component* c : engine.components_of(*type))
        if (c->game_object().active_in_hierarchy()) return static_cast<T*>(c);
    return nullptr;
}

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
