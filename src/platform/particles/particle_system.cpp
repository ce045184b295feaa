/*
 * Simulates particles in a fixed array whose first live_ slots are the living ones. Emitting fills
 * slots from a kind's look scaled by the burst, and stepping ages, moves, bounces and retires
 * them. Retiring moves the last living particle into the gap, so order is not kept and an index or
 * reference does not stay with its particle. Births draw from one random state, so the same calls
 * after clear() repeat the same effects.
 */
#include "platform/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace vandor {

namespace {

constexpr std::uint32_t kRandomSeed = 0x9e3779b9u;
// A falling particle slower than this off the floor stops bouncing and lies.
constexpr float kRestSpeed = 0.6f;
// What a bounce keeps of the speed along the floor.
constexpr float kFloorFriction = 0.55f;

}  // namespace

// At least one slot, so that a full system has one to hand out even for a budget of 0.
ParticleSystem::ParticleSystem(std::size_t budget) : particles_(std::max<std::size_t>(budget, 1)) {
    clear();
}

void ParticleSystem::clear() {
    live_ = 0;
    random_state_ = kRandomSeed;
}

// A xorshift generator: its state must start nonzero, or it would stay at zero. The top 24 bits
// fit a float exactly, so the largest result stays below 1.
float ParticleSystem::random() {
    random_state_ ^= random_state_ << 13;
    random_state_ ^= random_state_ >> 17;
    random_state_ ^= random_state_ << 5;
    return static_cast<float>(random_state_ >> 8) * (1.0f / 16777216.0f);
}

Vec3 ParticleSystem::random_direction(const Vec3& axis, float cone_degrees) {
    const float length = glm::length(axis);
    const Vec3 w = length > 1e-6f ? axis / length : Vec3(0.0f, 1.0f, 0.0f);
    // Switches to the X axis when w is nearly vertical, where a cross product with Y would shrink
    // towards zero and could not be normalized.
    const Vec3 helper = std::abs(w.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 u = glm::normalize(glm::cross(helper, w));
    const Vec3 v = glm::cross(w, u);
    // Uniform over the cap of the sphere within the cone.
    const float cone = glm::radians(std::clamp(cone_degrees, 0.0f, 180.0f));
    // A cone of 180 spreads the cosine evenly over 1 to -1, the whole sphere; a cone of 0 always
    // gives the axis.
    const float cos_theta = 1.0f - random() * (1.0f - std::cos(cone));
    const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
    const float phi = 2.0f * std::numbers::pi_v<float> * random();
    return w * cos_theta + (u * std::cos(phi) + v * std::sin(phi)) * sin_theta;
}

Particle& ParticleSystem::slot_for_birth() {
    if (live_ < particles_.size()) return particles_[live_++];
    // Never one just born: a burst larger than the budget does not replace its own.
    const auto furthest_through = std::max_element(
        particles_.begin(), particles_.end(),
        [](const Particle& a, const Particle& b) { return a.age / a.life < b.age / b.life; });
    return *furthest_through;
}

void ParticleSystem::emit(const ParticleBurst& burst) {
    const ParticleLook& look = particle_look(burst.kind);
    for (int i = 0; i < burst.count; ++i) {
        Particle& p = slot_for_birth();
        p.kind = burst.kind;
        p.position = burst.origin;
        // The cube root spreads births evenly through the ball's volume: a draw of 0.125 lands at
        // half the radius, which encloses an eighth of it.
        if (burst.scatter > 0.0f)
            p.position += random_direction(Vec3(0.0f, 1.0f, 0.0f), 180.0f) *
                          (burst.scatter * std::cbrt(random()));
        p.velocity = burst.carry + random_direction(burst.direction, burst.cone_degrees) *
                                       random(look.speed_min, look.speed_max) * burst.speed;
        p.age = 0.0f;
        // Kept above zero because slot_for_birth() divides by it.
        p.life = std::max(random(look.life_min, look.life_max) * burst.life, 1e-3f);
        p.size = burst.size * random(0.8f, 1.2f);
        p.floor = burst.floor;
        p.spin = random(0.0f, 2.0f * std::numbers::pi_v<float>);
        p.spin_rate = random(-3.0f, 3.0f) * (look.shape == ParticleShape::Rod ? 6.0f : 1.0f);
        p.tint = burst.tint;
        p.resting = false;
    }
}

void ParticleSystem::step(float seconds) {
    if (seconds <= 0.0f) return;
    for (std::size_t i = 0; i < live_;) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.life) {
            // The index stays put, so the particle moved in here gets its own step next.
            p = particles_[--live_];
            continue;
        }
        ++i;
        // A resting particle has aged above, so it still dies on time.
        if (p.resting) continue;
        const ParticleLook& look = particle_look(p.kind);
        p.velocity.y -= look.gravity * seconds;
        // Held at zero so that a long step cannot reverse the motion: drag 4 over 0.5 s would give
        // -1.
        p.velocity *= std::max(0.0f, 1.0f - look.drag * seconds);
        p.position += p.velocity * seconds;
        p.spin += p.spin_rate * seconds;
        if (p.position.y >= p.floor) continue;
        p.position.y = p.floor;
        const float fall = -p.velocity.y;
        // With a bounce of 0.35, a fall at 2 rebounds at 0.7; one at 1.5 would give 0.525 and
        // comes to rest.
        if (look.bounce > 0.0f && fall * look.bounce > kRestSpeed) {
            p.velocity = Vec3(p.velocity.x * kFloorFriction, fall * look.bounce,
                              p.velocity.z * kFloorFriction);
            p.spin_rate *= kFloorFriction;
        } else {
            p.velocity = Vec3(0.0f);
            p.resting = true;
        }
    }
}

std::size_t ParticleSystem::count(ParticleKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(live_),
                      [kind](const Particle& p) { return p.kind == kind; }));
}

}  // namespace vandor
