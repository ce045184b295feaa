#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class Engine;

// The look of a scene's world: a sky fading from the horizon colour up to the sky colour (with the
// sun or moon, stars in a dark sky, and clouds covering `clouds` of it, 0..1), the ambient light
// that fills shadowed sides, and linear distance fog. `exposure` scales the scene's light before
// it is tone mapped to the screen (above 1 a night reads brighter), `lamps` lights the
// after-dark point lights (street lamps, windows), and `rim_light` is how strongly the outlines
// of shapes with a rim colour (enemies) light up. The first enabled one counts; a scene without
// one gets these defaults.
class RenderSettings : public Component {
  public:
    Color sky_color{0.33f, 0.56f, 0.85f, 1.0f};
    Color horizon_color{0.78f, 0.86f, 0.93f, 1.0f};
    Color ambient_color{0.42f, 0.45f, 0.52f, 1.0f};
    bool fog = true;
    Color fog_color{0.72f, 0.8f, 0.88f, 1.0f};
    float fog_start = 40.0f;
    float fog_end = 250.0f;
    float clouds = 0.45f;
    float exposure = 1.0f;
    bool lamps = false;
    float rim_light = 0.3f;
};

// The settings in force: the scene's first enabled RenderSettings, or the defaults.
const RenderSettings& active_render_settings(const Engine& engine);

void register_render_settings();

}  // namespace vandor
