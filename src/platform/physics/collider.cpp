/*
 * Has the physics world rebuild an object's body whenever its collider is switched on or off, and
 * describes the collider's fields to the type registry. No shape is made here: the world reads the
 * fields at its next sync.
 */
#include "platform/physics/collider.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void Collider::on_enable() {
    engine().physics().mark_dirty(game_object());
}

void Collider::on_disable() {
    // The same call as on enabling: the sync removes the old body first, then builds one only from
    // what is still enabled.
    engine().physics().mark_dirty(game_object());
}

void Collider::check_scene_values(const ValueCheck& check) {
    // Only a capsule ties the two together: radius 0.5 with height 2 leaves a cylinder of 1, and
    // height 1 or less leaves none.
    if (shape == ColliderShape::Capsule) check.capsule(radius, height);
}

void register_collider() {
    TypeRegistry& types = TypeRegistry::global();
    types.enumeration<ColliderShape>("ColliderShape", {{"box", ColliderShape::Box},
                                                       {"sphere", ColliderShape::Sphere},
                                                       {"capsule", ColliderShape::Capsule}});
    types.component<Collider>("Collider")
        .field("shape", &Collider::shape)
        .field("size", &Collider::size, {0.001, 10000})
        .field("radius", &Collider::radius, {0.001, 1000})
        .field("height", &Collider::height, {0, 2000})
        .field("center", &Collider::center, {-10000, 10000})
        .field("is_trigger", &Collider::is_trigger)
        .value_check(&Collider::check_scene_values);
}

}  // namespace vandor
