#pragma once

namespace vandor {

// Registers every game component, record, enumeration and static holder for scenes and play
// scripts. Each game library adds its own registration block here.
void register_game_types();

}  // namespace vandor
