#pragma once

#include <string_view>

namespace vandor {

class Component;

// Logs a problem with a component's scene data, naming the scene, the object, the component and
// (when given) the field:
//   Vandor_Scene: object "Level/Spawner", component NPCSpawner1, field NPCs: the list is empty
void report_scene_problem(const Component& component, std::string_view field,
                          std::string_view problem);

}  // namespace vandor
