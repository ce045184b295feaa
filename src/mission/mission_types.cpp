/*
 * Gathers the mission's start-up registrations in one call. Functions such as
 * register_npc_spawner1 bind a component's name and fields in the process-wide TypeRegistry, and
 * the last step puts the kill listener in place. A new mission component needs its own call in
 * this list as well as its own registration function.
 */
#include "mission/mission_types.hpp"

#include "mission/camera_rotate_effect.hpp"
#include "mission/disable_object.hpp"
#include "mission/enemies_finder.hpp"
#include "mission/environment_instantiate.hpp"
#include "mission/level_data.hpp"
#include "mission/level_definition.hpp"
#include "mission/level_figures.hpp"
#include "mission/level_files.hpp"
#include "mission/level_intro.hpp"
#include "mission/level_manager.hpp"
#include "mission/level_setup.hpp"
#include "mission/levels_handler.hpp"
#include "mission/mission_kills.hpp"
#include "mission/npc_spawner1.hpp"
#include "mission/object_destroy.hpp"
#include "mission/objective_trigger.hpp"
#include "mission/panel_delay.hpp"
#include "mission/story_subtitles.hpp"
#include "mission/story_walk.hpp"
#include "mission/storyend.hpp"
#include "mission/text_reading.hpp"
#include "mission/time_controller.hpp"
#include "mission/weapon_checker.hpp"

namespace vandor {

void register_mission_types() {
    register_level_data();
    register_levels_handler();
    register_level_manager();
    register_level_figures();
    register_npc_spawner1();
    register_enemies_finder();
    register_weapon_checker();
    register_disable_object();
    register_object_destroy();
    register_environment_instantiate();
    register_panel_delay();
    register_camera_rotate_effect();
    register_text_reading();
    register_storyend();
    register_level_intro();
    register_time_controller();
    register_level_setup();
    register_level_definition();
    register_level_files();
    register_objective_trigger();
    register_story_walk();
    register_story_subtitles();
    // Unlike the calls above, this one adds no type: it hands the static MissionKills object to
    // the kit as its kill listener.
    install_mission_kills();
}

}  // namespace vandor
