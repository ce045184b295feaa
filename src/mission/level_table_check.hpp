#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mission/level_data.hpp"

namespace vandor {

class ValueCheck;

// The rules one level must keep to play as designed: at least one objective, the first a Kill
// objective (the kill target is its count), mode 1's first objective placed from templates and no
// Kill objective after it, a position for every player move, objectives and entries for each
// scripted beat to act on, and the counts of LevelCounts. Problems are reported on the fields
// below `field`, the level's own name in the scene ("AllObjectives[3]", "Level"); only the counts
// are changed, held to LevelCounts.
void check_level(std::int32_t level_index, Level& level, const std::string& field,
                 const ValueCheck& check);

// A table of levels given in a scene: twenty levels, each held to check_level.
void check_level_table(std::vector<Level>& levels, const ValueCheck& check);

}  // namespace vandor
