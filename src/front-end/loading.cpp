/*
 * Turns the object each frame and moves its image's fill back and forth between two thresholds.
 * `up` carries the direction from frame to frame; the fill itself is kept in the image.
 */
#include "front-end/loading.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {

constexpr float kOpenArc = 0.3f;
constexpr float kClosedArc = 0.02f;

}  // namespace

void Loading::start() {
    imageComp = game_object().image();
    up = true;
}

void Loading::update() {
    transform().rotate(
        Vec3(0.0f, 0.0f, rotateSpeed * static_cast<float>(engine().clock().delta_time())));
    if (!imageComp) return;
    const float fill = imageComp->fill_amount();
    // The limit is tested before the step, so the fill can pass it slightly: at the default speed
    // 0.298 grows to 0.303. The next frame only flips `up`, and shrinking starts one frame later.
    if (fill < kOpenArc && up)
        imageComp->set_fill_amount(fill + openSpeed);
    else if (fill >= kOpenArc && up)
        up = false;
    else if (fill >= kClosedArc && !up)
        imageComp->set_fill_amount(fill - closeSpeed);
    else
        up = true;
}

void register_loading() {
    TypeRegistry::global()
        .component<Loading>("Loading")
        .field("rotateSpeed", &Loading::rotateSpeed)
        .field("openSpeed", &Loading::openSpeed)
        .field("closeSpeed", &Loading::closeSpeed)
        .field("up", &Loading::up);
}

}  // namespace vandor
