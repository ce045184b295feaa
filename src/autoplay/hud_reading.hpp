#pragma once

#include <optional>
#include <vector>

#include "platform/math.hpp"

namespace vandor {

class EnemyDamage;
class Engine;

// What the play screen tells the player about where to go and what hurt them: the objective
// read-outs' world marker and marked enemies (hud_view), and the newest damage arc.
struct HudReading {
    std::optional<Vec3> marker;           // where the objective's marker stands in the world
    std::vector<EnemyDamage*> marked;     // live enemies shown with a marker
    std::optional<float> damage_bearing;  // the newest arc's bearing, degrees clockwise from ahead
};

// The play screen of the loaded gameplay scene as it shows now; empty outside a level.
HudReading read_hud(const Engine& engine);

}  // namespace vandor
