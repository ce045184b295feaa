#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class ValueCheck;

// The shapes a collider takes, matching the renderer's primitives at scale 1: a box of 1 unit,
// a sphere of diameter 1, a capsule of diameter 1 and height 2 along Y.
enum class ColliderShape { Box, Sphere, Capsule };

// The solid (or, as a trigger, the sensing) shape of its object in the physics world. It moves
// with its object; with a Rigidbody on the same object the world moves the object instead.
// The shape scales with the object: a box by every axis, a sphere by the largest, a capsule's
// radius by the larger of X and Z and its height by Y.
class Collider : public Component {
  public:
    ColliderShape shape = ColliderShape::Box;
    Vec3 size{1.0f};      // box edges, in the object's units
    float radius = 0.5f;  // sphere and capsule
    float height = 2.0f;  // capsule, end to end
    Vec3 center{0.0f};    // offset from the object, in its own axes
    // Other objects pass through it and it reports them entering (on_trigger_enter).
    bool is_trigger = false;

    void check_scene_values(const ValueCheck& check);

  protected:
    void on_enable() override;
    void on_disable() override;
};

void register_collider();

}  // namespace vandor
