#pragma once

#include <vector>

#include "platform/engine.hpp"
#include "platform/reflection.hpp"

namespace vandor {

// The first live component of the registered class T, in scene order, whose object is active in
// hierarchy; null when there is none.
template <class T>
T* first_active_component(const Engine& engine) {
    const ClassInfo* type = TypeRegistry::global().find<T>();
    if (!type) return nullptr;
    for (Component* c : engine.components_of(*type))
        if (c->game_object().active_in_hierarchy()) return static_cast<T*>(c);
    return nullptr;
}

// Every live (active and enabled) component of the registered class T, in scene order.
template <class T>
std::vector<T*> live_components(const Engine& engine) {
    std::vector<T*> live;
    const ClassInfo* type = TypeRegistry::global().find<T>();
    if (!type) return live;
    for (Component* c : engine.components_of(*type))
        if (c->is_active_and_enabled()) live.push_back(static_cast<T*>(c));
    return live;
}

}  // namespace vandor
