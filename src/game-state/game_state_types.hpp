#pragma once

namespace vandor {

// Registers the session state (Global_Script) for scenes and play scripts.
void register_game_state_types();

}  // namespace vandor
