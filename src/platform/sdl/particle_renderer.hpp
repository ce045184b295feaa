#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.hpp"
#include "platform/sdl/gl_program.hpp"
#include "platform/sdl/quality_features.hpp"
#include "platform/sdl/render_stats.hpp"

namespace vandor {

class ParticleSystem;

// The light the particles are seen in, from the scene renderer's frame.
struct ParticleLight {
    glm::mat4 view_projection{1.0f};
    Vec3 eye{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};  // the view's axes in the world, that puffs face along
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 lit{1.0f};  // what a particle that does not glow is lit by: ambient and sun
    Vec3 fog_color{0.0f};
    Vec3 fog{0.0f};  // start, end, on
    float near_clip = 0.1f, far_clip = 1000.0f;
    // The frame's point lights as the mesh shader takes them: position and 1 / range^2, colour
    // (linear, with its intensity), spot direction and cos of half the opening.
    int light_count = 0;
    float light_position[4 * kMaxPointLights]{};
    float light_tint[3 * kMaxPointLights]{};
    float light_spot[4 * kMaxPointLights]{};
};

// Draws every live particle as a billboard in one instanced draw, far to near: puffs (smoke,
// dust, blood, fire) face the view, streaks (sparks) and rods (spent cases) stretch along their
// motion and turn to face it. They blend over what is behind them without hiding what comes after
// (no depth writes); glowing kinds add their light instead. Smoke, dust and blood take the light
// of the frame's point lights (flashes, lamps) besides the sun's. Soft, they fade out where they
// come close to what is behind them, so a puff meets the ground without a hard line. Needs a
// current OpenGL 3.3 core context for its whole life.
class ParticleRenderer {
  public:
    static std::unique_ptr<ParticleRenderer> create(std::string& error);
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Gathers the particles as seen from `light.eye`; returns a digest that changes whenever the
    // picture would.
    std::uint64_t prepare(const ParticleSystem& particles, const ParticleLight& light);
    // Whether they fade near what is behind them: a copy of the depth drawn so far and a lookup a
    // pixel, paid only in frames that show particles.
    void set_soft(bool soft) { soft_ = soft; }
    // Draws what prepare gathered over the framebuffer bound for drawing, `viewport` pixels from
    // its origin, with the depth test of what is already drawn there.
    void draw(glm::ivec2 viewport, RenderStats& stats);

    struct Instance {
        float center[3];
        float width;
        float axis[3];  // along a streak or a rod; none for a puff
        float length;
        std::uint8_t color[4];
        float spin;
        float look;  // the shape, plus 4 when it glows
    };

  private:
    ParticleRenderer() = default;

    // Copies the depth of the bound framebuffer into depth_texture_, sized as needed.
    void copy_depth(glm::ivec2 viewport);

    GlProgram program_, soft_program_;
    GLuint vao_ = 0, corners_ = 0, instance_buffer_ = 0;
    bool soft_ = false;
    GLuint depth_framebuffer_ = 0, depth_texture_ = 0;
    glm::ivec2 depth_size_{0};
    ParticleLight light_;
    std::vector<Instance> instances_;
    std::vector<std::pair<float, std::uint32_t>> order_;  // distance, particle
};

}  // namespace vandor
