#pragma once

#include <string>

namespace vandor {

class Engine;
class GameObject;

// A tap on the button of `object`, as a finger lifted on it makes one: the object must be active
// in hierarchy and its button interactable; then its on-click calls run. Play scripts and the
// autoplay bot both tap through here. Returns why nothing was tapped, empty when it was.
std::string tap_button(Engine& engine, GameObject& object);

// Why an object is not active in hierarchy ("A/B is not active in hierarchy (A is inactive)");
// empty when it is active.
std::string describe_inactive(const GameObject& object);

}  // namespace vandor
