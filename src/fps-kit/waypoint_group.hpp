#pragma once

#include <vector>

#include "platform/component.hpp"

namespace vandor {

// A patrol route: the points an enemy walks past, in walking order. The enemy AI walks them in
// turn from its controller's current waypoint and starts again at the first after the last.
class WaypointGroup : public Component {
  public:
    std::vector<ObjectRef> waypoints;
};

void register_waypoint_group();

}  // namespace vandor
