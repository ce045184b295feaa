#pragma once

#include "platform/math.hpp"

namespace vandor {

class Engine;

// The short-lived marks of gunfire, drawn with the renderer's primitives: a tracer along a
// shot's path, a mark where it struck, a flash at a muzzle. Each removes itself.
namespace shot_effects {
void tracer(Engine& engine, const Vec3& from, const Vec3& to, const Color& color);
void impact_mark(Engine& engine, const Vec3& point, const Vec3& normal);
void blast(Engine& engine, const Vec3& center, float radius);
}  // namespace shot_effects

}  // namespace vandor
