#pragma once

#include "platform/math.hpp"

namespace vandor {

class Engine;

// A loud sound in the level (a shot, a blast): every live enemy within `radius` hears where it
// came from (EnemyController::hear).
void make_noise(Engine& engine, const Vec3& position, float radius);

}  // namespace vandor
