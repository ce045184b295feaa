/*
 * Sets, clears or flips the active flag of the object that carries the component, through
 * operations registered by name.
 */
#include "platform/active_switch.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void ActiveSwitch::Show() {
    game_object().set_active(true);
}

void ActiveSwitch::Hide() {
    game_object().set_active(false);
}

// Flips the object's current flag, so two calls restore the first state.
void ActiveSwitch::Toggle() {
    game_object().set_active(!game_object().active_self());
}

void register_active_switch() {
    TypeRegistry::global()
        .component<ActiveSwitch>("ActiveSwitch")
        .op("Show", &ActiveSwitch::Show)
        .op("Hide", &ActiveSwitch::Hide)
        .op("Toggle", &ActiveSwitch::Toggle);
}

}  // namespace vandor
