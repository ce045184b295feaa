#include "fps-kit/shot_effects.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "fps-kit/shot_effect.hpp"
#include "platform/engine.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/point_light.hpp"

namespace vandor::shot_effects {

namespace {

constexpr const char* kHolderName = "ShotEffects";
constexpr const char* kImpactMarkName = "ImpactMark";
constexpr float kFlashSeconds = 0.1f;
constexpr float kFlashSize = 0.5f;
constexpr float kMarkSize = 0.12f;
constexpr float kMarkSeconds = 12.0f;
constexpr float kBlastSeconds = 0.45f;
constexpr Color kMarkColor{0.08f, 0.07f, 0.06f, 0.9f};
constexpr Color kBlastColor{1.0f, 0.55f, 0.15f, 0.75f};
constexpr Color kFlashColor{1.0f, 0.9f, 0.55f, 0.95f};
// Tracers and flashes glow in their own colour, so that gunfire shows at every time of day.
constexpr float kTracerGlow = 1.5f;
constexpr float kFlashGlow = 2.0f;
// The light a shot throws round its muzzle, and a blast round its centre (its reach in blast
// radii).
constexpr Color kMuzzleLightColor{1.0f, 0.78f, 0.45f, 1.0f};
constexpr float kMuzzleLightIntensity = 2.5f;
constexpr float kMuzzleLightRange = 7.0f;
constexpr float kMuzzleLightSeconds = 0.08f;
constexpr Color kBlastLightColor{1.0f, 0.6f, 0.3f, 1.0f};
constexpr float kBlastLightIntensity = 5.0f;
constexpr float kBlastLightReach = 3.0f;

// Every effect of the scene hangs under one root, so marks can be counted and a scene load
// clears them with everything else.
GameObject& holder(Engine& engine) {
    for (GameObject* root : engine.roots())
        if (root->name() == kHolderName && !root->destroyed()) return *root;
    return engine.create_object(kHolderName);
}

GameObject& spawn(Engine& engine, const char* name, MeshShape shape, const Color& color,
                  float seconds, float end_scale, float glow = 0.0f) {
    GameObject& object = engine.create_object(name, &holder(engine));
    auto& mesh = object.add_component<MeshRenderer>();
    mesh.mesh = shape;
    mesh.color = color;
    mesh.emission = glow;
    mesh.emission_color = color;
    auto& life = object.add_component<ShotEffect>();
    life.seconds = seconds;
    life.end_scale = end_scale;
    return object;
}

// A long fight leaves at most kMaxImpactMarks marks: the oldest go first.
void drop_oldest_marks(GameObject& effects) {
    std::size_t marks = 0;
    for (GameObject* child : effects.children())
        marks += !child->destroyed() && child->name() == kImpactMarkName;
    for (GameObject* child : effects.children()) {
        if (marks < kMaxImpactMarks) break;
        if (child->destroyed() || child->name() != kImpactMarkName) continue;
        effects.engine().destroy(*child);
        --marks;
    }
}

}  // namespace

void tracer(Engine& engine, const Vec3& from, const Vec3& to, const Color& color, float width,
            float seconds) {
    const float length = glm::distance(from, to);
    if (length < 1e-3f) return;
    GameObject& streak = spawn(engine, "Tracer", MeshShape::Box, color, seconds, 1.0f, kTracerGlow);
    streak.transform().set_position((from + to) * 0.5f);
    streak.transform().look_at(to);
    streak.transform().set_local_scale(Vec3(width, width, length));
}

void muzzle_flash(Engine& engine, const Vec3& point) {
    GameObject& flash = spawn(engine, "MuzzleFlash", MeshShape::Sphere, kFlashColor, kFlashSeconds,
                              1.5f, kFlashGlow);
    flash.transform().set_position(point);
    flash.transform().set_local_scale(Vec3(kFlashSize));
    muzzle_light(engine, point);
}

void muzzle_light(Engine& engine, const Vec3& point) {
    flash_of_light(engine, point, kMuzzleLightColor, kMuzzleLightIntensity, kMuzzleLightRange,
                   kMuzzleLightSeconds, &holder(engine));
}

void blast_light(Engine& engine, const Vec3& center, float radius, float seconds) {
    flash_of_light(engine, center, kBlastLightColor, kBlastLightIntensity,
                   std::max(radius, 0.5f) * kBlastLightReach, seconds, &holder(engine));
}

void impact_mark(Engine& engine, const Vec3& point, const Vec3& normal) {
    drop_oldest_marks(holder(engine));
    GameObject& mark =
        spawn(engine, kImpactMarkName, MeshShape::Box, kMarkColor, kMarkSeconds, 1.0f);
    const Vec3 facing = glm::length(normal) > 1e-6f ? glm::normalize(normal) : Vec3(0, 1, 0);
    // Just off the surface, so the mark is not lost inside it.
    mark.transform().set_position(point + facing * 0.01f);
    mark.transform().look_at(point + facing);
    mark.transform().set_local_scale(Vec3(kMarkSize, kMarkSize, 0.01f));
}

void blast(Engine& engine, const Vec3& center, float radius) {
    GameObject& ball =
        spawn(engine, "Blast", MeshShape::Sphere, kBlastColor, kBlastSeconds, 1.0f / 0.3f);
    ball.transform().set_position(center);
    // Grows from a third of the radius to all of it while it fades.
    ball.transform().set_local_scale(Vec3(2.0f * radius * 0.3f));
    blast_light(engine, center, radius, kBlastSeconds);
}

}  // namespace vandor::shot_effects
