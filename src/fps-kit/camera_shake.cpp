/*
 * Turns the rendering camera by a wobble that dies away after a blast. near_blast scales a
 * strength by distance and hands it to the component on the shared effects holder. kick stores
 * just that strength and its start time, and strength() derives the present value from the two, so
 * nothing is counted down per frame. late_update writes the turn to the camera, and settle takes
 * it back.
 */
#include "fps-kit/camera_shake.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "fps-kit/shot_effects.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/render/camera.hpp"

namespace vandor {

namespace {

// Beyond this many blast radii the view stands still.
constexpr float kShakeReach = 5.0f;

Camera* camera_with_id(const Engine& engine, ComponentId id) {
    return id ? dynamic_cast<Camera*>(engine.find_component(id)) : nullptr;
}

}  // namespace

void CameraShake::kick(float strength) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    // Compared with what is left, not with the old peak: halfway through a full shake 0.25
    // remains, so a new kick of 0.5 takes over.
    if (strength <= this->strength()) return;
    kicked_ = strength;
    kicked_at_ = engine().clock().real_time();
}

float CameraShake::strength() const {
    if (kicked_ <= 0.0f || seconds <= 0.0f) return 0.0f;
    const double since = engine().clock().real_time() - kicked_at_;
    const float left = 1.0f - static_cast<float>(since) / seconds;
    // Squared, so the shake drops fast at first and ends softly.
    return left > 0.0f ? kicked_ * left * left : 0.0f;
}

void CameraShake::near_blast(Engine& engine, const Vec3& center, float radius) {
    const Camera* camera = active_camera(engine);
    if (!camera) return;
    const float distance = glm::distance(camera->transform().position(), center);
    // A radius of 4 reaches 20 units, so a blast 5 away gives 0.75. The floor of 0.5 keeps the
    // divisor above zero.
    const float strength = 1.0f - distance / (kShakeReach * std::max(radius, 0.5f));
    if (strength <= 0.0f) return;
    GameObject& effects = shot_effects::holder(engine);
    auto* shake = effects.get_component<CameraShake>();
    if (!shake) shake = &effects.add_component<CameraShake>();
    shake->kick(strength);
}

void CameraShake::late_update() {
    const float now = strength();
    Camera* camera = active_camera(engine());
    // Rights the old camera before another is turned, as shaken_ remembers one at a time.
    if (camera && camera->id() != shaken_) settle();
    if (!camera || now <= 0.0f) return settle();
    // A few unrelated waves on each axis, so it never looks like a swing.
    const auto t = static_cast<float>(engine().clock().real_time() - kicked_at_);
    const float angle = degrees * now;
    const Vec3 turn(angle * (std::sin(t * 47.0f) + 0.5f * std::sin(t * 71.0f + 1.3f)),
                    angle * (std::sin(t * 39.0f + 2.1f) + 0.5f * std::sin(t * 83.0f)),
                    0.5f * angle * std::sin(t * 29.0f + 0.7f));
    camera->shake = quat_from_euler_degrees(turn);
    shaken_ = camera->id();
}

void CameraShake::on_disable() {
    settle();
}

void CameraShake::settle() {
    if (Camera* camera = camera_with_id(engine(), shaken_)) camera->shake = Quat(1, 0, 0, 0);
    shaken_ = 0;
}

void register_camera_shake() {
    TypeRegistry::global()
        .component<CameraShake>("CameraShake")
        .field("seconds", &CameraShake::seconds, {0, 5})
        .field("degrees", &CameraShake::degrees, {0, 30});
}

}  // namespace vandor
