/*
 * Runs a button's on-click calls on request, or returns in words the first reason they cannot run.
 */
#include "platform/ui_tap.hpp"

#include "platform/engine.hpp"

namespace vandor {

std::string tap_button(Engine& engine, GameObject& object) {
    UiButton* button = object.button();
    if (!button) return object.path() + " has no button";
    if (std::string reason = describe_inactive(object); !reason.empty()) return reason;
    if (!button->interactable) return "the button of " + object.path() + " is not interactable";
    // A copy: a call may change the button's own calls.
    const UiEvent on_click = button->on_click;
    engine.run_ui_event(on_click);
    return {};
}

std::string describe_inactive(const GameObject& object) {
    if (object.active_in_hierarchy()) return {};
    const std::string what = object.path() + " is not active in hierarchy";
    // Climbs from the object towards its root and names the nearest inactive one: with A and A/B
    // both switched off, asking about A/B/C names A/B.
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->active_self())
            return what + " (" +
                   (o == &object ? std::string("inactive itself") : o->path() + " is inactive") +
                   ")";
    return what;
}

}  // namespace vandor
