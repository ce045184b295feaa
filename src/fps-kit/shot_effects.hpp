#pragma once

#include <cstddef>

#include "platform/math.hpp"

namespace vandor {

class Engine;

// The short-lived marks of gunfire, drawn with the renderer's primitives: a tracer along a
// shot's path, a mark where it struck, the fireball of a blast. Each removes itself; all hang
// under the scene root "ShotEffects".
namespace shot_effects {

// Impact marks kept at once; a new one beyond this replaces the oldest.
inline constexpr std::size_t kMaxImpactMarks = 48;

void tracer(Engine& engine, const Vec3& from, const Vec3& to, const Color& color);
void impact_mark(Engine& engine, const Vec3& point, const Vec3& normal);
void blast(Engine& engine, const Vec3& center, float radius);

}  // namespace shot_effects

}  // namespace vandor
