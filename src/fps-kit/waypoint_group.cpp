/*
 * Makes the patrol route component and its waypoints list known to the type registry.
 */
#include "fps-kit/waypoint_group.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void register_waypoint_group() {
    TypeRegistry::global()
        .component<WaypointGroup>("WaypointGroup")
        .field("waypoints", &WaypointGroup::waypoints);
}

}  // namespace vandor
