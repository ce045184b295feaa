/*
 * Passes registration on to register_global_script, which describes the session state.
 */
#include "game-state/game_state_types.hpp"

#include "game-state/global_script.hpp"

namespace vandor {

void register_game_state_types() {
    register_global_script();
}

}  // namespace vandor
