/*
 * Reads and writes an object's place, picking the rect or the transform on each call by whether
 * the object has a rect. The world functions rest on the local ones and climb the parents.
 */
#include "platform/object_position.hpp"

#include "platform/game_object.hpp"

namespace vandor {

Vec3 local_position_of(GameObject& object) {
    const Vec3& p = object.transform().local_position();
    if (const RectTransform* rect = object.rect()) return {rect->position.x, rect->position.y, p.z};
    return p;
}

void set_local_position_of(GameObject& object, const Vec3& position) {
    if (RectTransform* rect = object.rect()) {
        rect->position = {position.x, position.y};
        // Read first and written back whole, so that the transform's own x and y survive.
        Vec3 p = object.transform().local_position();
        p.z = position.z;
        object.transform().set_local_position(p);
    } else {
        object.transform().set_local_position(position);
    }
}

Vec3 world_position_of(GameObject& object) {
    if (!object.rect()) return object.transform().position();
    // The climb ends at a root or at the first ancestor without a rect, whose transform position
    // is taken whole.
    const Vec3 parent = object.parent() ? world_position_of(*object.parent()) : Vec3(0.0f);
    return parent + local_position_of(object);
}

void set_world_position_of(GameObject& object, const Vec3& position) {
    if (!object.rect()) return object.transform().set_position(position);
    const Vec3 parent = object.parent() ? world_position_of(*object.parent()) : Vec3(0.0f);
    set_local_position_of(object, position - parent);
}

}  // namespace vandor
