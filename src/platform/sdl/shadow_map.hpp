#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "platform/sdl/gl_program.hpp"
#include "platform/sdl/shadow_fit.hpp"

namespace vandor {

// The sun's shadow map: a depth texture drawn from the light, which the mesh shader compares
// against with filtering, so that shadow edges come out soft. Needs a current OpenGL 3.3 core
// context for its whole life.
class ShadowMap {
  public:
    static std::unique_ptr<ShadowMap> create(std::string& error);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map, `texels` square, cleared, with the depth program current and its matrix
    // set: the caller then draws the casters with the mesh shader's vertex layout.
    void begin(const ShadowFit& fit, int texels);
    // Puts back the framebuffer, viewport and scissor test of before begin.
    void end();
    // The depth texture, for a sampler2DShadow.
    GLuint texture() const { return texture_; }
    int texels() const { return texels_; }

  private:
    ShadowMap() = default;

    GlProgram depth_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int texels_ = 0;
    GLint previous_framebuffer_ = 0;
    GLint previous_viewport_[4] = {0, 0, 0, 0};
    bool scissored_ = false;
};

}  // namespace vandor
