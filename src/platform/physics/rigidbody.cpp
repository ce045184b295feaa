/*
 * Queues pushes until the physics world collects them, and marks the object dirty whenever the
 * component is switched on or off, so that its body is rebuilt before the next step or query. The
 * settings are also registered here as named fields, the numeric ones with ranges.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void Rigidbody::add_impulse(const Vec3& impulse, const Vec3& world_point) {
    impulses_.push_back({impulse, world_point});
}

void Rigidbody::on_enable() {
    engine().physics().mark_dirty(game_object());
}

void Rigidbody::on_disable() {
    // Pushes still waiting are dropped here, so they cannot act when the component is enabled
    // again.
    impulses_.clear();
    engine().physics().mark_dirty(game_object());
}

void register_rigidbody() {
    TypeRegistry::global()
        .component<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass, {0.001, 100000})
        .field("use_gravity", &Rigidbody::use_gravity)
        .field("is_kinematic", &Rigidbody::is_kinematic)
        .field("freeze_position", &Rigidbody::freeze_position)
        .field("freeze_rotation", &Rigidbody::freeze_rotation)
        .field("velocity", &Rigidbody::velocity, {-1000, 1000})
        .field("angular_velocity", &Rigidbody::angular_velocity, {-1000, 1000});
}

}  // namespace vandor
