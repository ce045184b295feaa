#pragma once

#include "platform/math.hpp"

namespace vandor {

class GameObject;

// Where an object is, as tweens and menus move it. A UI object (one with a rect) keeps its x and
// y in the rect's position, relative to its parent's, and its z in the transform; any other
// object uses its transform. A UI object's world position adds its parents' positions by the same
// rule, which is its offset from the canvas centre while the anchors sit at the parents' centres.
Vec3 local_position_of(GameObject& object);
void set_local_position_of(GameObject& object, const Vec3& position);
Vec3 world_position_of(GameObject& object);
void set_world_position_of(GameObject& object, const Vec3& position);

}  // namespace vandor
