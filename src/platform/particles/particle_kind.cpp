#include "platform/particles/particle_kind.hpp"

#include <array>

namespace vandor {

namespace {

using S = ParticleShape;

// In the order of ParticleKind.
constexpr std::array<ParticleLook, kParticleKindCount> kLooks = {{
    // Smoke rises slowly, spreads and thins out.
    {"smoke",
     1.6f,
     3.2f,
     0.4f,
     1.6f,
     -0.8f,
     1.2f,
     0.5f,
     2.6f,
     {0.42f, 0.41f, 0.40f, 0.55f},
     {0.30f, 0.30f, 0.30f, 0.0f},
     0.0f,
     1.0f,
     S::Puff,
     false},
    // Sparks fly fast, fall and die bright.
    {"sparks",
     0.18f,
     0.45f,
     4.0f,
     11.0f,
     9.8f,
     1.5f,
     0.035f,
     0.015f,
     {1.0f, 0.85f, 0.45f, 1.0f},
     {1.0f, 0.35f, 0.08f, 0.0f},
     0.25f,
     7.0f,
     S::Streak,
     true},
    // Dust puffs off a struck wall and hangs a moment.
    {"dust",
     0.5f,
     1.1f,
     0.6f,
     2.6f,
     1.2f,
     3.5f,
     0.12f,
     0.55f,
     {0.62f, 0.57f, 0.50f, 0.7f},
     {0.62f, 0.57f, 0.50f, 0.0f},
     0.0f,
     1.0f,
     S::Puff,
     false},
    // Blood sprays out of a hit and drops.
    {"blood",
     0.3f,
     0.7f,
     1.0f,
     3.6f,
     7.0f,
     2.0f,
     0.07f,
     0.22f,
     {0.55f, 0.02f, 0.02f, 0.95f},
     {0.30f, 0.0f, 0.0f, 0.0f},
     0.0f,
     1.0f,
     S::Puff,
     false},
    // Fire billows out, cools from yellow to red and fades.
    {"fire",
     0.3f,
     0.75f,
     1.5f,
     7.0f,
     -1.5f,
     4.0f,
     0.6f,
     1.4f,
     {1.0f, 0.82f, 0.38f, 1.0f},
     {0.85f, 0.18f, 0.04f, 0.0f},
     0.0f,
     1.0f,
     S::Puff,
     true},
    // A spent case flies out of the gun, tumbles, bounces and lies a while.
    {"casings",
     2.5f,
     3.5f,
     1.6f,
     2.6f,
     9.8f,
     0.2f,
     0.012f,
     0.012f,
     {0.85f, 0.65f, 0.25f, 1.0f},
     {0.75f, 0.55f, 0.2f, 1.0f},
     0.35f,
     3.0f,
     S::Rod,
     false},
}};

constexpr std::array<ParticleKind, kParticleKindCount> kKinds = {
    ParticleKind::Smoke, ParticleKind::Sparks, ParticleKind::Dust,
    ParticleKind::Blood, ParticleKind::Fire,   ParticleKind::Casing};

}  // namespace

const ParticleLook& particle_look(ParticleKind kind) {
    return kLooks[static_cast<std::size_t>(kind)];
}

const ParticleKind* find_particle_kind(std::string_view name) {
    for (std::size_t i = 0; i < kLooks.size(); ++i)
        if (kLooks[i].name == name) return &kKinds[i];
    return nullptr;
}

}  // namespace vandor
