#pragma once

#include <cstddef>

#include "platform/math.hpp"
#include "platform/particles/particle_kind.hpp"

namespace vandor {

class Engine;
class GameObject;
struct Material;
struct RayHit;

// The short-lived marks of gunfire: a tracer along a shot's path, the flash at a muzzle and the
// light it throws, a mark and a spray of dust or sparks where it struck, blood where it struck an
// enemy, the spent cases of the player's guns and the fire, smoke and flash of light of a blast.
// The drawn marks remove themselves and hang under the scene root "ShotEffects"; the rest are
// particles of the scene's particle system.
namespace shot_effects {

// Impact marks kept at once; a new one beyond this replaces the oldest.
inline constexpr std::size_t kMaxImpactMarks = 48;
// A tracer's thickness and life (game seconds), as the player's guns draw it.
inline constexpr float kTracerWidth = 0.025f;
inline constexpr float kTracerSeconds = 0.06f;
// The object of a blast's lingering smoke, under "ShotEffects".
inline constexpr const char* kExplosionName = "Explosion";

// The scene's root of effects, made the first time it is needed.
GameObject& holder(Engine& engine);

void tracer(Engine& engine, const Vec3& from, const Vec3& to, const Color& color,
            float width = kTracerWidth, float seconds = kTracerSeconds);
// A bright ball at a gun's muzzle for a moment after a shot, with its muzzle_light.
void muzzle_flash(Engine& engine, const Vec3& point);
// The light a shot throws round its muzzle for a moment (a gun that draws its own flash).
void muzzle_light(Engine& engine, const Vec3& point);
// The flash of light of an explosion of `radius` at `center`, fading over `seconds`; its light
// reaches a few radii round it.
void blast_light(Engine& engine, const Vec3& center, float radius, float seconds);
void impact_mark(Engine& engine, const Vec3& point, const Vec3& normal);

// What flies off a surface of that material when a bullet strikes it: sparks off metal and glass,
// dust (of the surface's colour) off everything else.
ParticleKind spray_of(const Material& material);
// A bullet striking scenery: the mark, and the spray of the struck object's material.
void struck_surface(Engine& engine, const RayHit& hit);
// A bullet striking an enemy at `point`, travelling along `direction`.
void blood(Engine& engine, const Vec3& point, const Vec3& direction);
// A spent case thrown out to the right of a gun at `breech` that fires along `aim`; it falls to
// the ground under it (`shooter`'s body is not ground).
void shell_casing(Engine& engine, const Vec3& breech, const Vec3& aim, const GameObject* shooter);
// A blast at `center`: a ball of fire with sparks, a flash of light, smoke that lingers about
// `kExplosionName`, dust where it is near the ground, and a shake of the view near it.
void explosion(Engine& engine, const Vec3& center, float radius);

}  // namespace shot_effects

}  // namespace vandor
