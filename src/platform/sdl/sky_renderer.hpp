#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>

#include "platform/math.hpp"
#include "platform/sdl/gl_program.hpp"

namespace vandor {

// What the sky shows this frame.
struct SkyView {
    // The camera's projection times its view turned but not moved: the sky lies at infinity.
    glm::mat4 turned_view_projection{1.0f};
    Vec3 zenith{0.33f, 0.56f, 0.85f};
    Vec3 horizon{0.78f, 0.86f, 0.93f};
    // Towards the sun (or, in a dark sky, the moon), and its light's colour times intensity.
    Vec3 toward_sun{0.0f, 1.0f, 0.0f};
    Vec3 sun_color{1.0f};
    // 0 by day, 1 in a night sky, from how dark the zenith is: stars and the moon fade in.
    float night = 0.0f;
    // How much of the sky the clouds cover (0..1) and how far the wind has moved them.
    float cloud_cover = 0.5f;
    Vec2 cloud_drift{0.0f};
};

// How dark a zenith colour is as a night sky (0 day .. 1 night).
float night_of_sky(Vec3 zenith);

// Draws the procedural sky as one triangle over the screen at the far plane, so that it fills only
// the pixels the solid shapes left empty (depth test LEQUAL against a cleared depth buffer): the
// gradient from the horizon up, the sun's disc and glow with the warmer horizon of a low sun,
// clouds that drift with the wind, and at night stars and the moon. The quality level chooses how
// much of it is drawn (a program per level, so that no pixel pays for what is switched off).
// Needs a current OpenGL 3.3 core context for its whole life.
class SkyRenderer {
  public:
    static std::unique_ptr<SkyRenderer> create(std::string& error);
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    // 0..2, as QualityFeatures::sky_detail.
    void set_detail(int detail) { detail_ = detail; }
    // Whether what it draws moves with game time (the clouds' drift) at this detail.
    bool moves() const { return detail_ > 0; }
    void draw(const SkyView& sky);

  private:
    SkyRenderer() = default;

    std::array<GlProgram, 3> programs_;
    GLuint vao_ = 0;
    int detail_ = 2;
};

}  // namespace vandor
