/*
 * Runs the four physics registrations in turn, so a caller needs one call and none of the
 * component headers.
 */
#include "platform/physics/physics_types.hpp"

#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/rigidbody.hpp"

namespace vandor {

void register_physics_types() {
    register_collider();
    register_rigidbody();
    register_joint();
    register_character_controller();
}

}  // namespace vandor
