#include "fps-kit/hit_marker.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void HitMarker::awake() {
    paint();
}

void HitMarker::show(bool kill) {
    color_ = kill ? kill_color : hit_color;
    strength_ = 1.0f;
    paint();
}

void HitMarker::update() {
    if (strength_ <= 0.0f) return;
    const auto step = static_cast<float>(engine().clock().unscaled_delta_time());
    strength_ = seconds > 0.0f ? std::max(0.0f, strength_ - step / seconds) : 0.0f;
    paint();
}

void HitMarker::paint() {
    Color shown = color_;
    shown.a *= strength_;
    if (UiImage* image = game_object().image()) image->color = shown;
    for (GameObject* tick : game_object().children())
        if (UiImage* image = tick->image()) image->color = shown;
}

void register_hit_marker() {
    TypeRegistry::global()
        .component<HitMarker>("HitMarker")
        .field("seconds", &HitMarker::seconds)
        .field("hit_color", &HitMarker::hit_color)
        .field("kill_color", &HitMarker::kill_color);
}

}  // namespace vandor
