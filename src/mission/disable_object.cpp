/*
 * Turns its own object off after a fixed delay, by scheduling offObject from start.
 */
#include "mission/disable_object.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void disableObject::start() {
    // The string is the name registered for offObject below; change both together.
    invoke("offObject", kDelaySeconds);
}

void disableObject::offObject() {
    game_object().set_active(false);
}

void register_disable_object() {
    TypeRegistry::global()
        .component<disableObject>("disableObject")
        .op("offObject", &disableObject::offObject);
}

}  // namespace vandor
