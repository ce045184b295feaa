#pragma once

namespace vandor {

// Registers what scenes use for physics: Collider, Rigidbody, Joint and CharacterController.
void register_physics_types();

}  // namespace vandor
