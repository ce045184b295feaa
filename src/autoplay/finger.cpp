/*
 * Finds buttons by the call their click makes and taps them. The search walks the scene's active
 * objects and keeps the last match, and the tap first clears away a covering advert. A button is
 * looked up before the advert is closed.
 */
#include "autoplay/finger.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/ui_tap.hpp"

namespace vandor {

namespace {

bool calls(const UiButton& button, std::string_view component, std::string_view op,
           const std::optional<Arg>& arg) {
    return std::any_of(
        button.on_click.calls.begin(), button.on_click.calls.end(), [&](const UiCall& call) {
            // Without arg, a call matches whatever argument it carries.
            return call.component == component && call.op == op && (!arg || call.arg == *arg);
        });
}

// Depth first in scene order, so that the last match is the one drawn on top.
void search(GameObject& object, const std::function<void(GameObject&)>& visit) {
    // An inactive object hides its whole subtree, so whatever is visited is active in the
    // hierarchy.
    if (!object.active_self()) return;
    visit(object);
    for (GameObject* child : object.children()) search(*child, visit);
}

}  // namespace

GameObject* Finger::find(std::string_view component, std::string_view op,
                         const std::optional<Arg>& arg, bool tappable) const {
    GameObject* found = nullptr;
    for (GameObject* root : engine_.roots())
        search(*root, [&](GameObject& o) {
            const UiButton* button = o.button();
            if (button && (!tappable || button->interactable) && calls(*button, component, op, arg))
                found = &o;
        });
    return found;
}

bool Finger::tap(std::string_view component, std::string_view op, const std::optional<Arg>& arg) {
    return tap(find(component, op, arg));
}

bool Finger::tap(GameObject* button) {
    // Done even when button is null, so a failed tap can still have closed an advert.
    close_advert();
    // An empty answer from tap_button means the tap went through.
    return button && tap_button(engine_, *button).empty();
}

bool Finger::close_advert() {
    if (!engine_.adverts().interstitial_shown()) return false;
    engine_.adverts().close_interstitial();
    return true;
}

}  // namespace vandor
