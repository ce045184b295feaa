#pragma once

namespace vandor {

// Registers the components, records and enumerations of the gameplay scene.
void register_mission_types();

}  // namespace vandor
