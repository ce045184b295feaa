#pragma once

namespace vandor {

class GameObject;

// How two objects touch: a solid collision, or one of them passing into the other's trigger.
enum class ContactKind { Collision, Trigger };

// A collision as a component hears of it (Component::on_collision_enter).
struct Collision {
    GameObject& other;  // the object on the other side of the touch
};

}  // namespace vandor
