#include "mission/mission_types.hpp"

#include "mission/level_data.hpp"
#include "mission/level_manager.hpp"
#include "mission/levels_handler.hpp"

namespace vandor {

void register_mission_types() {
  register_level_data();
  register_levels_handler();
  register_level_manager();
}

} // namespace vandor
