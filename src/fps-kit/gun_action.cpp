#include "fps-kit/gun_action.hpp"

#include <algorithm>

#include "platform/clock.hpp"

namespace vandor {

GunAction::Outcome GunAction::trigger(double now, double delta, bool held, bool pressed) {
    const bool pulling = timing_.automatic ? held || pressed : pressed;
    if (!pulling || reloading()) return Outcome::None;
    if (!bottomless() && rounds_ <= 0) return pressed ? Outcome::Empty : Outcome::None;
    if (now + kTimeEpsilon < ready_at_) return Outcome::None;
    if (!bottomless()) rounds_ -= 1;
    // A shot that fell due within this frame counts from its due time, so a held trigger keeps
    // its rate between frames; one after a pause counts from now, so an idle gun stores nothing.
    const bool due_this_frame = ready_at_ >= now - delta;
    ready_at_ = (due_this_frame ? ready_at_ : now) + std::max(0.0f, timing_.fire_interval);
    return Outcome::Fired;
}

bool GunAction::start_reload(double now) {
    if (bottomless() || reloading() || rounds_ >= timing_.magazine) return false;
    reload_done_at_ = now + std::max(0.0f, timing_.reload_time);
    return true;
}

std::optional<float> GunAction::reload_share(double now) const {
    if (!reloading()) return std::nullopt;
    if (timing_.reload_time <= 0.0f) return 1.0f;
    const double left = (reload_done_at_ - now) / static_cast<double>(timing_.reload_time);
    return static_cast<float>(std::clamp(1.0 - left, 0.0, 1.0));
}

bool GunAction::finish_reload(double now) {
    if (!reloading() || now + kTimeEpsilon < reload_done_at_) return false;
    reload_done_at_ = -1.0;
    rounds_ = timing_.magazine;
    return true;
}

}  // namespace vandor
