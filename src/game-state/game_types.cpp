/*
 * Passes registration on to register_platform_types, the one block called here.
 */
#include "game-state/game_types.hpp"

#include "platform/platform_types.hpp"

namespace vandor {

void register_game_types() {
    register_platform_types();
}

}  // namespace vandor
