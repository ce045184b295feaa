/*
 * Pulses a vignette and a heartbeat while the player is alive but low on hit points. Each frame
 * decides afresh whether the warning applies, starts a beat when one is due, and derives the
 * opacity from the time since that beat. It runs on real time, so slow motion does not stretch the
 * pulse.
 */
#include "fps-kit/low_health_warning.hpp"

#include <cmath>

#include "fps-kit/player_damage.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void LowHealthWarning::awake() {
    paint(0.0f);
}

void LowHealthWarning::update() {
    const PlayerDamage* hurt = player.get();
    const bool low =
        hurt && hurt->is_active_and_enabled() && hurt->alive() && hurt->hit_points < threshold;
    const double now = engine().clock().real_time();
    // The first beat comes at once when the warning begins, not after a full interval.
    if (low && !warning_) next_beat_at_ = now;
    warning_ = low;
    if (!low) return paint(0.0f);
    if (now >= next_beat_at_) {
        // Counted from this frame, so a long stall gives one late beat rather than several to
        // catch up.
        next_beat_at_ = now + beat_seconds;
        if (auto* source = game_object().get_component<AudioSource>())
            source->play_one_shot(heartbeat);
    }
    // Strongest on the beat, easing off towards the next one, never quite gone.
    const double since_beat = beat_seconds - (next_beat_at_ - now);
    const float phase = beat_seconds > 0.0f ? static_cast<float>(since_beat) / beat_seconds : 0.0f;
    // With the defaults the opacity is 0.55 on the beat, about 0.34 halfway and about 0.31 just
    // before the next.
    paint(opacity * (0.55f + 0.45f * std::exp(-4.0f * phase)));
}

// Reaches the object and its direct children only; images deeper down keep their alpha.
void LowHealthWarning::paint(float alpha) {
    if (UiImage* image = game_object().image()) image->color.a = alpha;
    for (GameObject* band : game_object().children())
        if (UiImage* image = band->image()) image->color.a = alpha;
}

void register_low_health_warning() {
    TypeRegistry::global()
        .component<LowHealthWarning>("LowHealthWarning")
        .field("player", &LowHealthWarning::player)
        .field("threshold", &LowHealthWarning::threshold)
        .field("beat_seconds", &LowHealthWarning::beat_seconds)
        .field("opacity", &LowHealthWarning::opacity)
        .field("heartbeat", &LowHealthWarning::heartbeat);
}

}  // namespace vandor
