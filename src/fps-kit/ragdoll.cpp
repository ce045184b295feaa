#include "fps-kit/ragdoll.hpp"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/physics/rigidbody.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

bool Ragdoll::usable() const {
    return std::count_if(bodies.begin(), bodies.end(),
                         [](const ObjectRef& b) { return b.get() != nullptr; }) >= 2;
}

void Ragdoll::take_over(const std::optional<Push>& push, const Vec3& velocity) {
    if (active_) return;
    active_ = true;
    // The limbs are posed while the body still shows, so that the joints form in that pose.
    for (std::size_t i = 0; i < bodies.size() && i < poses.size(); ++i) {
        GameObject* limb = bodies[i].get();
        const GameObject* part = poses[i].get();
        if (!limb || !part) continue;
        limb->transform().set_position(part->transform().position());
        limb->transform().set_rotation(part->transform().rotation());
    }
    if (GameObject* body = animated.get()) body->set_active(false);
    Rigidbody* pushed = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const ObjectRef& ref : bodies) {
        GameObject* limb = ref.get();
        if (!limb) continue;
        limb->set_active(true);
        auto* rigidbody = limb->get_component<Rigidbody>();
        if (!rigidbody) continue;
        rigidbody->velocity = velocity;
        if (!push) continue;
        const float distance = glm::distance(limb->transform().position(), push->point);
        if (distance < nearest) {
            nearest = distance;
            pushed = rigidbody;
        }
    }
    if (pushed) pushed->add_impulse(push->impulse, push->point);
}

void register_ragdoll() {
    TypeRegistry::global()
        .component<Ragdoll>("Ragdoll")
        .field("bodies", &Ragdoll::bodies)
        .field("poses", &Ragdoll::poses)
        .field("animated", &Ragdoll::animated);
}

}  // namespace vandor
