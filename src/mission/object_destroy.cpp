/*
 * Starting the component schedules destroyObj by name, so the string passed to invoke has to match
 * the operation name registered below.
 */
#include "mission/object_destroy.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void objectDestroy::start() {
    invoke("destroyObj", kDelaySeconds);
}

void objectDestroy::destroyObj() {
    engine().destroy(game_object());
}

void register_object_destroy() {
    TypeRegistry::global()
        .component<objectDestroy>("objectDestroy")
        .op("destroyObj", &objectDestroy::destroyObj);
}

}  // namespace vandor
