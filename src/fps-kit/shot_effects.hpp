#pragma once

#include <cstddef>

#include "platform/math.hpp"

namespace vandor {

class Engine;

// The short-lived marks of gunfire, drawn with the renderer's primitives: a tracer along a
// shot's path, the flash at a muzzle, a mark where it struck, the fireball of a blast, and the
// light the flashes and blasts throw round them. Each removes
// itself; all hang under the scene root "ShotEffects".
namespace shot_effects {

// Impact marks kept at once; a new one beyond this replaces the oldest.
inline constexpr std::size_t kMaxImpactMarks = 48;
// A tracer's thickness and life (game seconds), as the player's guns draw it.
inline constexpr float kTracerWidth = 0.025f;
inline constexpr float kTracerSeconds = 0.06f;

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
void blast(Engine& engine, const Vec3& center, float radius);

}  // namespace shot_effects

}  // namespace vandor
