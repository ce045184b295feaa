/*
 * Replaces an enemy's animated body with its limbs and starts them falling as one piece. take_over
 * goes through the limbs twice: first to copy poses while the animated body still shows, then to
 * activate them and set their velocities from the spin that fall_spin works out. The push comes
 * last, because setting a velocity after it would overwrite its effect.
 */
#include "fps-kit/ragdoll.hpp"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/rigidbody.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

bool Ragdoll::usable() const {
    // Empty references do not count: three entries with two of them empty give 1, so false.
    return std::count_if(bodies.begin(), bodies.end(),
                         [](const ObjectRef& b) { return b.get() != nullptr; }) >= 2;
}

void Ragdoll::take_over(const std::optional<Push>& push, const Vec3& velocity) {
    // A second call would pose fallen limbs upright again and reset their velocities.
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
    // The whole body turns about its feet, the lowest limb's centre under the enemy's own.
    Vec3 feet = transform().position();
    for (const ObjectRef& ref : bodies)
        if (const GameObject* limb = ref.get())
            feet.y = std::min(feet.y, limb->transform().position().y);
    const Vec3 spin = fall_spin(push);
    Rigidbody* pushed = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const ObjectRef& ref : bodies) {
        GameObject* limb = ref.get();
        if (!limb) continue;
        limb->set_active(true);
        auto* rigidbody = limb->get_component<Rigidbody>();
        if (!rigidbody) continue;
        // Speed grows with height above the feet, as in a rigid body, so the joints are not pulled
        // apart at the start. At 150 degrees (about 2.62 radians) per second, a limb 1.6 above the
        // feet gets about 4.2 on top of `velocity`.
        rigidbody->velocity = velocity + glm::cross(spin, limb->transform().position() - feet);
        rigidbody->angular_velocity = spin;
        if (!push) continue;
        const float distance = glm::distance(limb->transform().position(), push->point);
        if (distance < nearest) {
            nearest = distance;
            pushed = rigidbody;
        }
    }
    if (pushed) pushed->add_impulse(push->impulse, push->point);
}

Vec3 Ragdoll::fall_spin(const std::optional<Push>& push) const {
    const auto level = [](Vec3 v) {
        v.y = 0.0f;
        const float length = glm::length(v);
        return length > 1e-4f ? v / length : Vec3(0.0f);
    };
    Vec3 away = push ? level(push->impulse) : Vec3(0.0f);
    // A push straight up or down has no level part, so it too falls back to tipping backwards.
    if (away == Vec3(0.0f)) away = -level(transform().forward());
    // Turning about up x away carries the body's top towards `away`.
    return glm::radians(fall_speed) * glm::cross(Vec3(0, 1, 0), away);
}

void register_ragdoll() {
    TypeRegistry::global()
        .component<Ragdoll>("Ragdoll")
        .field("bodies", &Ragdoll::bodies)
        .field("poses", &Ragdoll::poses)
        .field("animated", &Ragdoll::animated)
        .field("fall_speed", &Ragdoll::fall_speed, {0, 720});
}

}  // namespace vandor
