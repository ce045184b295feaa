/*
 * Adds both session component types in one call, controller first.
 */
#include "session/session_types.hpp"

#include "session/game_dialog.hpp"
#include "session/game_manager.hpp"

namespace vandor {

void register_session_types() {
    register_game_manager();
    register_game_dialog();
}

}  // namespace vandor
