/*
 * Each update adds unscaled frame time to a running total and folds it into a triangle wave
 * between the two end scales.
 */
#include "platform/scale_tween.hpp"

#include <cmath>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void ScaleTween::on_enable() {
    // Every enable starts a fresh swing at `from`.
    elapsed_ = 0.0;
    transform().set_local_scale(from);
}

void ScaleTween::update() {
    // Returning here also keeps a zero duration out of the division below.
    if (duration <= 0.0f) return transform().set_local_scale(to);
    elapsed_ += engine().clock().unscaled_delta_time();
    // Position in the there-and-back cycle of two durations: 0 at `from`, 1 at `to`.
    const double phase = std::fmod(elapsed_ / duration, 2.0);
    // With duration 0.5 and 0.8 s elapsed, phase 1.6 gives share 0.4.
    const float share = static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
    transform().set_local_scale(from + (to - from) * share);
}

void ScaleTween::on_disable() {
    transform().set_local_scale(from);
}

void register_scale_tween() {
    TypeRegistry::global()
        .component<ScaleTween>("ScaleTween")
        .field("from", &ScaleTween::from)
        .field("to", &ScaleTween::to)
        .field("duration", &ScaleTween::duration);
}

}  // namespace vandor
