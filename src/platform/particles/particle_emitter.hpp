#pragma once

#include <cstdint>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/particles/particle_kind.hpp"

namespace vandor {

// A source of particles at its object, flying out around its up axis (+Y) within `cone`
// degrees: `burst` of them at once in the first update after it is enabled, then `rate` a second
// for `seconds` of game time (0: for as long as it is enabled). `speed`, `size` and `life` scale
// the kind's own. With `remove_when_done` the object goes once the emitting is over (its particles
// live on).
class ParticleEmitter : public Component {
  public:
    ParticleKind kind = ParticleKind::Smoke;
    float rate = 10.0f;
    std::int32_t burst = 0;
    float seconds = 0.0f;
    float cone = 20.0f;
    float scatter = 0.0f;  // radius of the ball they are born in
    float speed = 1.0f;
    float size = 1.0f;
    float life = 1.0f;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool remove_when_done = false;

    bool emitting() const { return seconds <= 0.0f || emitted_for_ < seconds; }

  protected:
    void on_enable() override;
    void update() override;

  private:
    void emit(int count);

    double emitted_for_ = 0.0;
    float owed_ = 0.0f;  // a share of a particle carried to the next frame
    bool burst_due_ = false;
};

void register_particle_emitter();

}  // namespace vandor
