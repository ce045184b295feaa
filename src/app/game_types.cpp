/*
 * Registers the types of the platform and the game's subsystems by calling one function for each,
 * platform first and session last. It returns nothing, so callers get no result to test.
 */
#include "app/game_types.hpp"

#include "fps-kit/fps_kit_types.hpp"
#include "front-end/front_end_types.hpp"
#include "game-state/game_state_types.hpp"
#include "mission/mission_types.hpp"
#include "platform/platform_types.hpp"
#include "services/services_types.hpp"
#include "session/session_types.hpp"

namespace vandor {

void register_game_types() {
    register_platform_types();
    register_game_state_types();
    register_front_end_types();
    register_mission_types();
    register_fps_kit_types();
    register_services_types();
    register_session_types();
}

}  // namespace vandor
