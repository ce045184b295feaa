#include "mission/weapon_checker.hpp"

#include "platform/physics/rigidbody.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

void weaponChecker::on_trigger_enter(GameObject& other) {
    if (other.tag() != kGroundTag) return;
    Rigidbody* body = game_object().get_component<Rigidbody>();
    if (!body) return report_scene_problem(*this, "", "the object has no Rigidbody to hold still");
    // Physics reports the touch to a disabled component too; it then lets the body fall on.
    body->is_kinematic = enabled();
}

void register_weapon_checker() {
    TypeRegistry::global().component<weaponChecker>("weaponChecker");
}

}  // namespace vandor
