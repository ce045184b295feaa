#include "mission/mission_types.hpp"

#include "mission/enemies_finder.hpp"
#include "mission/level_data.hpp"
#include "mission/level_manager.hpp"
#include "mission/levels_handler.hpp"
#include "mission/npc_spawner1.hpp"

namespace vandor {

void register_mission_types() {
    register_level_data();
    register_levels_handler();
    register_level_manager();
    register_npc_spawner1();
    register_enemies_finder();
}

}  // namespace vandor
