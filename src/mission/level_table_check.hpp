#pragma once

#include <vector>

#include "mission/level_data.hpp"

namespace vandor {

class ValueCheck;

// The rules the sequencer's level table must keep for every level to play as designed: twenty
// levels, each starting with a Kill objective (the kill target is its count), mode 1's first
// objective placed from templates and no Kill objective after it, a position for every player
// move, and objectives and entries for each scripted beat to act on. Problems are reported on
// the field of AllObjectives they concern; nothing is changed.
void check_level_table(const std::vector<Level>& levels, const ValueCheck& check);

}  // namespace vandor
