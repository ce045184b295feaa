#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/math.hpp"
#include "platform/particles/particle_kind.hpp"

namespace vandor {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float life = 1.0f;
    float size = 1.0f;  // times the kind's sizes
    // The height it comes to rest on (the ground under where it was born).
    float floor = -std::numeric_limits<float>::infinity();
    float spin = 0.0f;  // radians: a puff's turn, a case's tumble
    float spin_rate = 0.0f;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};  // times the kind's colours
    ParticleKind kind = ParticleKind::Smoke;
    bool resting = false;
};

// A handful of particles of one kind, born at once.
struct ParticleBurst {
    ParticleKind kind = ParticleKind::Smoke;
    int count = 1;
    Vec3 origin{0.0f};
    float scatter = 0.0f;  // radius of the ball the particles are born in
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float cone_degrees = 180.0f;  // how far from `direction` they may fly; 180 every way
    Vec3 carry{0.0f};             // velocity every particle takes on (what it came off moves)
    float speed = 1.0f;           // these three scale the kind's own
    float size = 1.0f;
    float life = 1.0f;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    float floor = -std::numeric_limits<float>::infinity();
};

// Every live particle of the scene, simulated in game time (slowed with the time scale, frozen at
// 0) and drawn by the window front; headless runs simulate the same. The number alive never
// exceeds the budget: a particle born when it is reached takes the place of the one furthest
// through its life. The storage is taken once, so nothing is allocated per particle or per frame.
// Randomness comes from a source of its own, restarted by clear(), so that effects never change the
// game's seeded random sequence.
class ParticleSystem {
  public:
    static constexpr std::size_t kDefaultBudget = 1024;

    explicit ParticleSystem(std::size_t budget = kDefaultBudget);

    void emit(const ParticleBurst& burst);
    // Ages and moves every particle by `seconds`; the ones past their life go.
    void step(float seconds);
    // Every particle goes (a scene load).
    void clear();

    std::span<const Particle> live() const { return {particles_.data(), live_}; }
    std::size_t count() const { return live_; }
    std::size_t count(ParticleKind kind) const;
    std::size_t budget() const { return particles_.size(); }

  private:
    float random();  // uniform in [0, 1)
    float random(float min, float max) { return min + (max - min) * random(); }
    Vec3 random_direction(const Vec3& axis, float cone_degrees);
    Particle& slot_for_birth();

    std::vector<Particle> particles_;
    std::size_t live_ = 0;
    std::uint32_t random_state_ = 0;
};

}  // namespace vandor
