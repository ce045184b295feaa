/*
 * Slides a panel's first button in when the panel is enabled and puts it back when it is disabled.
 * Both handlers pick the button through first_button and do nothing when it yields null. The
 * subclasses supply only start_point, so the motion is shared.
 */
#include "front-end/tweening.hpp"

#include "platform/object_position.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/tween.hpp"

namespace vandor {

namespace {

GameObject* first_button(const std::vector<ObjectRef>& buttons) {
    return buttons.empty() ? nullptr : buttons.front().get();
}

template <class T>
void register_entrance(std::string name) {
    // The `template` keyword is required because the type of component<T>() depends on T.
    TypeRegistry::global()
        .component<T>(std::move(name))
        .template field<std::vector<ObjectRef>>("Buttons", &T::Buttons);
}

}  // namespace

void ButtonEntrance::on_enable() {
    if (GameObject* button = first_button(Buttons))
        move_to(*button, {.axis = Axis::X,
                          .to = 0.0f,
                          .seconds = kEntranceSeconds,
                          .local = true,
                          .ease = EaseType::EaseOutElastic});
}

// The slide ends in local space, but this start point is set in world space, so moving the parent
// changes the distance travelled.
void ButtonEntrance::on_disable() {
    if (GameObject* button = first_button(Buttons)) set_world_position_of(*button, start_point());
}

void register_button_entrances() {
    register_entrance<Tweening>("Tweening");
    register_entrance<Tweening1>("Tweening1");
}

}  // namespace vandor
