#include "mission/camera_rotate_effect.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

void CameraRotateEffect::start() {
    target = game_object().parent();
    if (!target.assigned())
        report_scene_problem(*this, "target", "the camera has no parent to look at");
    stop = false;
    invoke("StopIt", kDriftSeconds);
}

void CameraRotateEffect::update() {
    const float step = static_cast<float>(engine().clock().delta_time());
    transform().translate(Vec3(speed * step, 0.0f, 0.0f));
    if (!stop) transform().translate(Vec3(0.0f, 0.0f, -kDriftSpeed * step));
    if (const GameObject* enemy = target.get()) transform().look_at(enemy->transform().position());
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
