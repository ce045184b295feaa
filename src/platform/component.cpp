/*
 * Passes a component's requests to the engine of its object and finds its class record by runtime
 * type. Scheduling calls reach the engine through the object, so the component must be attached
 * first.
 */
#include "platform/component.hpp"

#include "platform/engine.hpp"
#include "platform/reflection.hpp"
#include "platform/routine.hpp"

namespace vandor {

// typeid on the dereferenced object yields the most derived class, so each concrete class needs
// its own registration. An unregistered one throws here, while type_name returns a fallback text.
const ClassInfo& Component::class_info() const {
    const ClassInfo* info = TypeRegistry::global().find(std::type_index(typeid(*this)));
    if (!info)
        throw EngineError(std::string("component class ") + typeid(*this).name() +
                          " is not registered");
    return *info;
}

std::string_view Component::type_name() const {
    const ClassInfo* info = TypeRegistry::global().find(std::type_index(typeid(*this)));
    return info ? std::string_view(info->name) : std::string_view("unregistered component");
}

void Component::set_enabled(bool enabled) {
    if (object_)
        engine().set_component_enabled(*this, enabled);
    else
        enabled_ = enabled;  // not attached yet: takes effect when it is
}

void Component::invoke(std::string_view op, double seconds) {
    engine().invoke(*this, op, seconds);
}

void Component::step_with_physics() {
    engine().step_with_physics(*this);
}

void Component::start_routine(Routine routine) {
    engine().start_routine(*this, std::move(routine));
}

void Component::stop_all_routines() {
    engine().stop_routines(*this);
}

}  // namespace vandor
