#include "fps-kit/shot_effects.hpp"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "fps-kit/camera_shake.hpp"
#include "fps-kit/shot_effect.hpp"
#include "platform/engine.hpp"
#include "platform/particles/particle_emitter.hpp"
#include "platform/physics/physics_world.hpp"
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
constexpr Color kMarkColor{0.08f, 0.07f, 0.06f, 0.9f};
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

// How far below something its particles look for the ground to settle on.
constexpr float kGroundReach = 4.0f;
// The radius the effects of a blast are made for; others scale to theirs.
constexpr float kBlastSizeRadius = 4.0f;
// How long a blast's smoke goes on rising after the fire, and its flash of light lasts.
constexpr float kSmokeSeconds = 1.2f;
constexpr float kBlastLightSeconds = 0.45f;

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

// The height of the scenery under `point` within reach, where falling particles come to rest.
std::optional<float> ground_near(Engine& engine, const Vec3& point, float reach,
                                 const GameObject* passed = nullptr) {
    const QueryFilter scenery{physics_layer::kStatic, passed};
    const auto ground = engine.physics().raycast(point, Vec3(0, -1, 0), reach, scenery);
    return ground ? std::optional(ground->point.y) : std::nullopt;
}

// The same, far below when there is none.
float ground_under(Engine& engine, const Vec3& point, const GameObject* passed = nullptr) {
    return ground_near(engine, point, kGroundReach, passed).value_or(point.y - kGroundReach);
}

// The struck object's look: its own mesh, or the nearest one in its parents.
const MeshRenderer* look_of(const GameObject& struck) {
    if (const auto* mesh = struck.get_component<MeshRenderer>()) return mesh;
    return struck.get_component_in_parent<MeshRenderer>();
}

// The white-hot core of a blast, the moment it goes off: a short burst of glow.
void blast_core(Engine& engine, const Vec3& center, float scale) {
    ParticleBurst flash;
    flash.kind = ParticleKind::Fire;
    flash.origin = center;
    flash.count = 2;
    flash.speed = 0.0f;
    flash.size = 4.0f * scale;
    flash.life = 0.22f;
    flash.tint = Color{1.0f, 0.95f, 0.8f, 1.0f};
    engine.particles().emit(flash);
}

void lingering_smoke(Engine& engine, const Vec3& center, float scale) {
    ParticleBurst puff;
    puff.kind = ParticleKind::Smoke;
    puff.origin = center;
    puff.count = 14;
    puff.cone_degrees = 70.0f;
    puff.scatter = 0.5f * scale;
    puff.speed = 1.5f * scale;
    puff.size = 1.4f * scale;
    engine.particles().emit(puff);
    GameObject& smoke = engine.create_object(kExplosionName, &holder(engine));
    smoke.transform().set_position(center);
    auto& emitter = smoke.add_component<ParticleEmitter>();
    emitter.kind = puff.kind;
    emitter.rate = 18.0f;
    emitter.seconds = kSmokeSeconds;
    emitter.cone = puff.cone_degrees;
    emitter.scatter = puff.scatter;
    emitter.speed = puff.speed;
    emitter.size = puff.size;
    emitter.remove_when_done = true;
}

}  // namespace

GameObject& holder(Engine& engine) {
    for (GameObject* root : engine.roots())
        if (root->name() == kHolderName && !root->destroyed()) return *root;
    return engine.create_object(kHolderName);
}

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

ParticleKind spray_of(const Material& material) {
    switch (material.pattern) {
        case SurfacePattern::Corrugated:
        case SurfacePattern::Rust:
        case SurfacePattern::Glass:
            return ParticleKind::Sparks;
        default:
            break;
    }
    // The metals that share the grain pattern with stone and earth.
    const bool metal = material.name == "painted_metal" || material.name == "gun_metal";
    return metal ? ParticleKind::Sparks : ParticleKind::Dust;
}

void struck_surface(Engine& engine, const RayHit& hit) {
    impact_mark(engine, hit.point, hit.normal);
    if (!hit.object) return;
    const MeshRenderer* look = look_of(*hit.object);
    const Material& material = look ? look->surface() : plain_material();
    ParticleBurst spray;
    spray.kind = spray_of(material);
    spray.origin = hit.point + hit.normal * 0.03f;
    spray.direction = hit.normal;
    spray.floor = ground_under(engine, spray.origin);
    if (spray.kind == ParticleKind::Sparks) {
        spray.count = 10;
        spray.cone_degrees = 60.0f;
    } else {
        // Dust of the surface's own colour, lightened as powder is.
        spray.count = 7;
        spray.cone_degrees = 40.0f;
        if (look)
            spray.tint = Color{0.55f + 0.7f * look->color.r, 0.55f + 0.7f * look->color.g,
                               0.55f + 0.7f * look->color.b, 1.0f};
    }
    engine.particles().emit(spray);
}

void blood(Engine& engine, const Vec3& point, const Vec3& direction) {
    ParticleBurst spray;
    spray.kind = ParticleKind::Blood;
    spray.origin = point;
    spray.floor = ground_under(engine, point);
    // Most of it back towards the shooter, some through and out of the far side.
    spray.count = 10;
    spray.direction = -direction + Vec3(0, 0.4f, 0);
    spray.cone_degrees = 55.0f;
    engine.particles().emit(spray);
    spray.count = 5;
    spray.direction = direction;
    spray.cone_degrees = 30.0f;
    spray.speed = 1.4f;
    engine.particles().emit(spray);
    // And a mist that hangs a moment.
    spray.count = 3;
    spray.speed = 0.2f;
    spray.size = 2.2f;
    spray.life = 0.8f;
    engine.particles().emit(spray);
}

void shell_casing(Engine& engine, const Vec3& breech, const Vec3& aim, const GameObject* shooter) {
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const Vec3 across = glm::cross(up, aim);
    const Vec3 right = glm::length(across) > 1e-4f ? glm::normalize(across) : Vec3(1, 0, 0);
    ParticleBurst casing;
    casing.kind = ParticleKind::Casing;
    casing.origin = breech;
    casing.direction = right + up * 0.8f - aim * 0.15f;
    casing.cone_degrees = 14.0f;
    casing.floor = ground_under(engine, breech, shooter);
    engine.particles().emit(casing);
}

void explosion(Engine& engine, const Vec3& center, float radius) {
    const float scale = std::max(radius, 0.5f) / kBlastSizeRadius;
    blast_core(engine, center, scale);
    blast_light(engine, center, radius, kBlastLightSeconds);
    const std::optional<float> ground = ground_near(engine, center, radius);
    const float floor = ground.value_or(center.y - radius);
    ParticleBurst fire;
    fire.kind = ParticleKind::Fire;
    fire.origin = center;
    fire.count = 36;
    fire.scatter = 0.4f * scale;
    fire.speed = scale;
    fire.size = 1.3f * scale;
    fire.floor = floor;
    engine.particles().emit(fire);
    ParticleBurst sparks = fire;
    sparks.kind = ParticleKind::Sparks;
    sparks.count = 28;
    sparks.size = 1.5f;
    sparks.speed = 1.2f * scale;
    engine.particles().emit(sparks);
    if (ground) {
        // Near the ground it throws up a ring of dust.
        ParticleBurst dust = fire;
        dust.kind = ParticleKind::Dust;
        dust.origin = Vec3(center.x, floor + 0.2f, center.z);
        dust.count = 18;
        dust.direction = Vec3(0, 1, 0);
        dust.cone_degrees = 80.0f;
        dust.size = 3.0f * scale;
        dust.speed = 2.0f * scale;
        engine.particles().emit(dust);
    }
    lingering_smoke(engine, center, scale);
    CameraShake::near_blast(engine, center, radius);
}

}  // namespace vandor::shot_effects
