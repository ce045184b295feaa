#pragma once

#include "platform/math.hpp"

namespace vandor {

// One shot or blast landing on a hit zone.
struct Hit {
    float damage = 0.0f;
    float distance = 0.0f;  // from the shooter, in units
    bool by_player = false;
    bool explosive = false;
    // Where it struck and how hard it pushes (mass times velocity, along the shot), both in
    // world space: a fatal hit throws the ragdoll with it.
    Vec3 point{0.0f};
    Vec3 impulse{0.0f};
};

}  // namespace vandor
