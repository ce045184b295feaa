#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.hpp"
#include "platform/sdl/gl_program.hpp"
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
};

// Draws every live particle as a billboard in one instanced draw, far to near: puffs (smoke,
// dust, blood, fire) face the view, streaks (sparks) and rods (spent cases) stretch along their
// motion and turn to face it. They blend over what is behind them without hiding what comes after
// (no depth writes); glowing kinds add their light instead. Needs a current OpenGL 3.3 core
// context for its whole life.
class ParticleRenderer {
  public:
    static std::unique_ptr<ParticleRenderer> create(std::string& error);
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Gathers the particles as seen from `light.eye`; returns a digest that changes whenever the
    // picture would.
    std::uint64_t prepare(const ParticleSystem& particles, const ParticleLight& light);
    // Draws what prepare gathered, with the depth test of what is already drawn.
    void draw(RenderStats& stats);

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

    GlProgram program_;
    GLuint vao_ = 0, corners_ = 0, instance_buffer_ = 0;
    ParticleLight light_;
    std::vector<Instance> instances_;
    std::vector<std::pair<float, std::uint32_t>> order_;  // distance, particle
};

}  // namespace vandor
