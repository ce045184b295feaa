#pragma once

#include <cstdint>
#include <string_view>

#include "platform/math.hpp"

namespace vandor {

// What a particle is: how it moves, how long it lives and how it is drawn.
enum class ParticleKind : std::uint8_t { Smoke, Sparks, Dust, Blood, Fire, Casing };
inline constexpr int kParticleKindCount = 6;

// How a particle is drawn: a soft round puff, a soft streak along its motion, or a small hard
// rod (a spent case).
enum class ParticleShape : std::uint8_t { Puff, Streak, Rod };

// The rules of one kind. Sizes are the width of the billboard, in units; a streak or a rod is
// `stretch` times longer than wide.
struct ParticleLook {
    std::string_view name;
    float life_min, life_max;    // seconds of game time
    float speed_min, speed_max;  // units per second at birth
    float gravity;               // units per second squared, down (negative rises)
    float drag;                  // share of the velocity lost per second
    float size_start, size_end;
    Color color_start, color_end;  // over the particle's life; alpha included
    float bounce;                  // share of the fall speed kept off the floor; 0 settles
    float stretch;
    ParticleShape shape;
    bool glows;  // light of its own: added to what is behind, neither lit nor darkened
};

const ParticleLook& particle_look(ParticleKind kind);
// The kind of that name ("smoke", "sparks", ...), or null.
const ParticleKind* find_particle_kind(std::string_view name);

}  // namespace vandor
