/*
 * Moves the kill camera around its parent object while keeping it out of the scenery. Enabling it
 * takes a hold on the pause button and disabling it releases that hold. start places the camera
 * and schedules the end of the drift; each update then proposes a step, lets clear_move shorten or
 * refuse it, and turns the view back to the enemy. That repeated turn is what bends the sideways
 * steps into a circle.
 */
#include "mission/camera_rotate_effect.hpp"

#include <glm/geometric.hpp>

#include "platform/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"
#include "session/game_dialog.hpp"

namespace vandor {

void CameraRotateEffect::start() {
    target = game_object().parent();
    if (!target.assigned())
        report_scene_problem(*this, "target", "the camera has no parent to look at");
    stop = false;
    invoke("StopIt", kDriftSeconds);
    // An enemy that fell beside a wall may have its camera behind it: the camera starts in the
    // open, on the enemy's side.
    if (const GameObject* enemy = target.get()) {
        const Vec3 eye = transform().position();
        // The enemy's x and z at the camera's own height, so the opening sweep runs level,
        // outwards from the enemy to the camera.
        const Vec3 centre(enemy->transform().position().x, eye.y, enemy->transform().position().z);
        transform().set_position(clear_move(centre, eye, *enemy));
    }
}

void CameraRotateEffect::on_enable() {
    // Remembered so that on_disable releases the same dialogs that were held, even if
    // Game_Dialog::instance has changed by then.
    holding_ = Game_Dialog::instance.get();
    if (Game_Dialog* dialogs = holding_.get()) dialogs->hold_pause(true);
}

void CameraRotateEffect::on_disable() {
    if (Game_Dialog* dialogs = holding_.get()) dialogs->hold_pause(false);
    holding_ = nullptr;
}

void CameraRotateEffect::update() {
    const float step = static_cast<float>(engine().clock().delta_time());
    // Taken before the translations, because clear_move needs the last accepted position to fall
    // back on.
    const Vec3 before = transform().position();
    transform().translate(Vec3(speed * step, 0.0f, 0.0f));
    // Unhindered, the drift adds up to about 1.05 * 4.2 = 4.41 units before StopIt ends it.
    if (!stop) transform().translate(Vec3(0.0f, 0.0f, -kDriftSpeed * step));
    const GameObject* enemy = target.get();
    if (!enemy) return;
    transform().set_position(clear_move(before, transform().position(), *enemy));
    transform().look_at(enemy->transform().position());
}

// Works in two stages: a sweep shortens the move at the first solid, then a ray checks the view
// from the point reached. A blocked view rejects the whole move, not just its last part.
Vec3 CameraRotateEffect::clear_move(const Vec3& from, const Vec3& to, const GameObject& enemy) {
    const Vec3 move = to - from;
    const float length = glm::length(move);
    // Also keeps the division by length below away from zero, as when no time has passed.
    if (length < 1e-6f) return to;
    PhysicsWorld& physics = engine().physics();
    QueryFilter filter;
    filter.ignore = &enemy;  // its own body and fallen limbs
    Vec3 reached = to;
    // A capsule as high as two radii is a sphere. A hit at fraction 0.5 of a 1-unit move leaves
    // 0.48 units; a hit within the first 0.02 leaves none.
    if (const auto hit =
            physics.sweep_capsule(kCameraRadius, 2.0f * kCameraRadius, from, to, filter)) {
        // Just short of the touch, so the next sweep does not start inside the solid.
        const float clear = std::max(hit->fraction * length - 0.02f, 0.0f);
        reached = from + move * (clear / length);
    }
    const Vec3 sight = enemy.transform().position() - reached;
    const float sight_length = glm::length(sight);
    // With the camera practically at the enemy's position there is no direction to normalise, so
    // the ray is skipped.
    if (sight_length > 1e-4f &&
        physics.raycast(reached, sight / sight_length, sight_length, filter))
        return from;
    return reached;
}

void CameraRotateEffect::StopIt() {
    stop = true;
}

void register_camera_rotate_effect() {
    TypeRegistry::global()
        .component<CameraRotateEffect>("CameraRotateEffect")
        .field("speed", &CameraRotateEffect::speed)
        .field("target", &CameraRotateEffect::target)
        .field("stop", &CameraRotateEffect::stop)
        .op("StopIt", &CameraRotateEffect::StopIt);
}

}  // namespace vandor
