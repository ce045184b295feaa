/*
 * Turns an emitter component's settings into bursts for the engine's particle system, which owns
 * the particles from then on. Enabling resets the counters, and each update then sends the opening
 * burst if it is due, checks whether the emitting time is over, and sends the whole particles that
 * the rate has built up. The registration exposes the settings as named, ranged fields.
 */
#include "platform/particles/particle_emitter.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void ParticleEmitter::on_enable() {
    emitted_for_ = 0.0;
    owed_ = 0.0f;
    burst_due_ = true;
}

void ParticleEmitter::update() {
    // In the frame's update rather than at once, so that code that adds an emitter can set it up
    // first.
    if (std::exchange(burst_due_, false)) emit(burst);
    if (!emitting()) {
        if (remove_when_done) engine().destroy(game_object());
        return;
    }
    // Only the part of the frame that fell inside the emitting time counts.
    const double dt = engine().clock().delta_time();
    // With seconds at 1 and 0.98 already spent, a 0.05 frame counts 0.02. The full frame is still
    // added below, which takes the total past the limit and ends the emitting.
    const double counted = seconds > 0.0f ? std::min(dt, seconds - emitted_for_) : dt;
    emitted_for_ += dt;
    owed_ += std::max(rate, 0.0f) * static_cast<float>(counted);
    // At a rate of 10 and frames of 0.016 s, 0.16 is owed per frame: the seventh reaches 1.12,
    // emits one and carries 0.12.
    const float whole = std::floor(owed_);
    owed_ -= whole;
    emit(static_cast<int>(whole));
}

void ParticleEmitter::emit(int count) {
    // Frames that owe no whole particle end here.
    if (count <= 0) return;
    ParticleBurst out;
    out.kind = kind;
    out.count = count;
    out.origin = transform().position();
    out.scatter = scatter;
    out.direction = transform().up();
    out.cone_degrees = cone;
    out.speed = speed;
    out.size = size;
    out.life = life;
    out.tint = tint;
    engine().particles().emit(out);
}

void register_particle_emitter() {
    TypeRegistry& types = TypeRegistry::global();
    std::vector<std::pair<std::string, ParticleKind>> kinds;
    // The cast needs the enumerators to run from 0 without gaps.
    for (int k = 0; k < kParticleKindCount; ++k) {
        const auto kind = static_cast<ParticleKind>(k);
        kinds.emplace_back(std::string(particle_look(kind).name), kind);
    }
    types.enumeration<ParticleKind>("ParticleKind", std::move(kinds));
    types.component<ParticleEmitter>("ParticleEmitter")
        .field("kind", &ParticleEmitter::kind)
        .field("rate", &ParticleEmitter::rate, {0, 500})
        .field("burst", &ParticleEmitter::burst, {0, 500})
        .field("seconds", &ParticleEmitter::seconds, {0, 3600})
        .field("cone", &ParticleEmitter::cone, {0, 180})
        .field("scatter", &ParticleEmitter::scatter, {0, 50})
        .field("speed", &ParticleEmitter::speed, {0, 20})
        .field("size", &ParticleEmitter::size, {0.01, 50})
        .field("life", &ParticleEmitter::life, {0.01, 20})
        .field("tint", &ParticleEmitter::tint)
        .field("remove_when_done", &ParticleEmitter::remove_when_done);
}

}  // namespace vandor
