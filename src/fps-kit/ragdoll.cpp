#include "fps-kit/ragdoll.hpp"

#include <algorithm>

#include "platform/reflection_builder.hpp"

namespace vandor {

bool Ragdoll::usable() const {
    return std::count_if(bodies.begin(), bodies.end(),
                         [](const ObjectRef& b) { return b.get() != nullptr; }) >= 2;
}

void Ragdoll::take_over() {
    if (active_) return;
    active_ = true;
    if (GameObject* body = animated.get()) body->set_active(false);
    for (const ObjectRef& limb : bodies)
        if (GameObject* o = limb.get()) o->set_active(true);
}

void register_ragdoll() {
    TypeRegistry::global()
        .component<Ragdoll>("Ragdoll")
        .field("bodies", &Ragdoll::bodies)
        .field("animated", &Ragdoll::animated);
}

}  // namespace vandor
