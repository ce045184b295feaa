#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/render/material.hpp"

namespace vandor {

// The primitive shapes the renderer draws, each centred on its object: a box of 1 unit, a plane of
// 1x1 units facing up (+Y), a sphere of diameter 1, a capsule and a cylinder of diameter 1 and
// height 2 along Y, and a box of 1 unit with its edges rounded (radius 0.15). Objects scale them
// with their transform.
enum class MeshShape { Box, Plane, Sphere, Capsule, Cylinder, RoundedBox };
inline constexpr int kMeshShapeCount = 6;

class ValueCheck;

// Draws its object as a primitive shape in a material of the game's table (see material.hpp),
// tinted by `color`, lit by the scene's light. A colour with alpha below 1 is drawn see-through,
// after the solid shapes. `material_scale` makes the pattern larger (above 1) or finer, and
// `material_variation` strengthens (above 1) or calms the material's own variation. A material
// name the game does not know, or a parameter out of its range, is a scene problem: `vandor
// check` lists it, and the game logs it and draws the plain material or the default parameter.
// `emission` makes the shape glow by itself in `emission_color`, that many times as bright,
// whatever the light (a lamp's bulb, a lit window, a tracer), with `glow_after_dark` only while
// the scene's RenderSettings turns the lamps on; `rim_color` lights its outline against the
// dark, as strongly as the scene's RenderSettings::rim_light says (black: no rim).
class MeshRenderer : public Component {
  public:
    MeshShape mesh = MeshShape::Box;
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
    std::string material;
    float material_scale = 1.0f;
    float material_variation = 1.0f;
    float emission = 0.0f;
    Color emission_color{1.0f, 1.0f, 1.0f, 1.0f};
    bool glow_after_dark = false;
    Color rim_color{0.0f, 0.0f, 0.0f, 1.0f};

    // The material `material` names, plain when it names none.
    const Material& surface() const;
    void check_values(const ValueCheck& check);

  private:
    // The last name looked up and what it found, so that a frame does not search the table.
    mutable std::string looked_up_;
    mutable const Material* found_ = &plain_material();
};

void register_mesh_renderer();

}  // namespace vandor
