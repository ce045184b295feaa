#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vandor {

// The procedural patterns the mesh shader draws a surface with; each material is one of them
// with its own sizes and strengths.
enum class SurfacePattern : std::uint8_t {
    Plain,       // the colour as it is
    Grain,       // noise: plaster, dirt, grass, gravel, sand, skin, metals, plastics
    Bricks,      // courses of bricks in mortar
    Planks,      // boards with grain and gaps
    Corrugated,  // ridged sheet
    Water,       // moving waves that mirror the sky
    Asphalt,     // grainy road: patches, cracks, wheel tracks, markings, puddles
    Crate,       // boards inside a darker frame
    Sandbags,    // courses of rounded bags
    Weave,       // woven cloth
    Rust,        // metal with patches of rust
    Glass,       // smooth, mirroring the sky
    Concrete,    // grain cast in slabs or panels, with weather stains
};
inline constexpr int kSurfacePatternCount = 13;

// A material of the game's table: a pattern with the sizes and strengths that make it look like
// what it names. `color` on the mesh renderer tints it.
struct Material {
    std::string_view name;
    SurfacePattern pattern;
    float repeats;    // pattern cells per unit of surface
    float variation;  // how much the colour varies across the pattern, 0..1
    float relief;     // how strongly the pattern bends the light, 0..1
    float roughness;  // 0 polished (a sharp highlight) .. 1 matt
};

// Every material, "plain" first.
std::span<const Material> materials();
// The material of that name ("" is plain), or null when the game has none by that name.
const Material* find_material(std::string_view name);
const Material& plain_material();

// What a mesh renderer's material parameters may be.
inline constexpr float kMaterialScaleMin = 0.1f, kMaterialScaleMax = 10.0f;
inline constexpr float kMaterialVariationMin = 0.0f, kMaterialVariationMax = 2.0f;

}  // namespace vandor
