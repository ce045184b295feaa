#include "platform/physics/rigidbody.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void register_rigidbody() {
    TypeRegistry::global()
        .component<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("use_gravity", &Rigidbody::use_gravity)
        .field("is_kinematic", &Rigidbody::is_kinematic)
        .field("freeze_position", &Rigidbody::freeze_position)
        .field("freeze_rotation", &Rigidbody::freeze_rotation)
        .field("velocity", &Rigidbody::velocity)
        .field("angular_velocity", &Rigidbody::angular_velocity);
}

}  // namespace vandor
