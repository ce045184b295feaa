/*
 * Queues a joint's object for the world's next sync, which forms or removes the constraint, and
 * registers the joint's fields.
 */
#include "platform/physics/joint.hpp"

#include "platform/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void Joint::on_enable() {
    engine().physics().mark_dirty(game_object());
}

void Joint::on_disable() {
    // The sync also remakes the object's body, so its other joints are formed again.
    engine().physics().mark_dirty(game_object());
}

void register_joint() {
    TypeRegistry::global()
        .component<Joint>("Joint")
        .field("connected_body", &Joint::connected_body)
        .field("anchor", &Joint::anchor, {-1000, 1000})
        .field("swing_limit", &Joint::swing_limit, {0, 180})
        .field("twist_limit", &Joint::twist_limit, {0, 180});
}

}  // namespace vandor
