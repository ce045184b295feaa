#include "platform/physics/collider.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void Collider::on_enable() {
    engine().physics().mark_dirty(game_object());
}

void Collider::on_disable() {
    engine().physics().mark_dirty(game_object());
}

void register_collider() {
    TypeRegistry& types = TypeRegistry::global();
    types.enumeration<ColliderShape>("ColliderShape", {{"box", ColliderShape::Box},
                                                       {"sphere", ColliderShape::Sphere},
                                                       {"capsule", ColliderShape::Capsule}});
    types.component<Collider>("Collider")
        .field("shape", &Collider::shape)
        .field("size", &Collider::size)
        .field("radius", &Collider::radius)
        .field("height", &Collider::height)
        .field("center", &Collider::center)
        .field("is_trigger", &Collider::is_trigger);
}

}  // namespace vandor
