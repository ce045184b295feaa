#pragma once

namespace vandor {

// Registers every game component, record, enumeration and static holder for scenes and play
// scripts: the one place that knows every subsystem. Each subsystem offers its own block.
void register_game_types();

}  // namespace vandor
