/*
 * Holds the fixed table of surface materials and finds entries in it by name. The table lives for
 * the whole run and never changes, so the pointers and references handed out can be kept, as
 * MeshRenderer does. Names must match exactly, including case.
 */
#include "platform/render/material.hpp"

#include <array>

namespace vandor {

namespace {

using P = SurfacePattern;

// Values follow the member order of Material: name, pattern, repeats, variation, relief,
// roughness. "plain" has to stay first because plain_material() returns entry 0. Change the array
// size along with the rows: a size too large would leave zeroed entries with empty names at the
// end.
constexpr std::array<Material, 22> kMaterials = {{
    {"plain", P::Plain, 1.0f, 0.0f, 0.0f, 0.8f},
    {"brick", P::Bricks, 1.0f, 0.35f, 0.6f, 0.9f},
    {"plaster", P::Grain, 3.0f, 0.12f, 0.25f, 0.95f},
    {"concrete", P::Concrete, 1.5f, 0.22f, 0.35f, 0.9f},
    {"asphalt", P::Asphalt, 9.0f, 0.18f, 0.35f, 0.95f},
    {"corrugated_metal", P::Corrugated, 6.0f, 0.12f, 0.9f, 0.5f},
    {"painted_metal", P::Grain, 2.0f, 0.1f, 0.15f, 0.45f},
    {"rusted_metal", P::Rust, 1.2f, 0.5f, 0.5f, 0.85f},
    {"wood_planks", P::Planks, 5.0f, 0.3f, 0.5f, 0.85f},
    {"crate_wood", P::Crate, 5.0f, 0.3f, 0.5f, 0.85f},
    {"tarpaulin", P::Weave, 20.0f, 0.15f, 0.3f, 0.75f},
    {"sandbags", P::Sandbags, 3.0f, 0.25f, 0.8f, 0.95f},
    {"grass", P::Grain, 5.0f, 0.45f, 0.4f, 0.95f},
    {"dirt", P::Grain, 2.0f, 0.4f, 0.45f, 0.95f},
    {"gravel", P::Grain, 12.0f, 0.5f, 0.7f, 0.9f},
    {"sand", P::Grain, 4.0f, 0.2f, 0.3f, 0.95f},
    {"water", P::Water, 0.6f, 0.2f, 0.6f, 0.1f},
    {"glass", P::Glass, 1.0f, 0.0f, 0.0f, 0.05f},
    {"uniform_fabric", P::Weave, 40.0f, 0.2f, 0.3f, 0.9f},
    {"skin", P::Grain, 8.0f, 0.06f, 0.1f, 0.7f},
    {"gun_metal", P::Grain, 6.0f, 0.08f, 0.15f, 0.3f},
    {"polymer", P::Grain, 10.0f, 0.06f, 0.1f, 0.6f},
}};

}  // namespace

std::span<const Material> materials() {
    return kMaterials;
}

const Material& plain_material() {
    return kMaterials[0];
}

const Material* find_material(std::string_view name) {
    if (name.empty()) return &plain_material();
    for (const Material& m : kMaterials)
        if (m.name == name) return &m;
    // Null lets callers tell an unknown name from plain: check_values reports it, while surface()
    // falls back to plain.
    return nullptr;
}

}  // namespace vandor
