#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/sdl/gl_program.hpp"
#include "platform/sdl/ui_batch.hpp"

namespace vandor {

class FontAtlas;
struct RenderStats;

// Draws a UiBatch over what is in the framebuffer, one call per run: shapes with a program that
// cuts rounded edges, text with one that reads the font atlas. (Software renderers pay for every
// branch of a shader on every pixel, so the two are kept apart.) Needs a current OpenGL 3.3
// core context for its whole life.
class UiRenderer {
  public:
    static std::unique_ptr<UiRenderer> create(std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Uploads the atlas rows that changed, then draws the batch into `viewport` pixels.
    void draw(const UiBatch& batch, FontAtlas& atlas, glm::ivec2 viewport, RenderStats& stats);

  private:
    UiRenderer() = default;

    GlProgram shapes_;
    GlProgram text_;
    std::vector<UiVertex> staging_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLuint atlas_texture_ = 0;
};

}  // namespace vandor
