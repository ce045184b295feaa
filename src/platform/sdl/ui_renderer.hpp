#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "platform/math.hpp"
#include "platform/sdl/gl_program.hpp"

namespace vandor {

class FontAtlas;
class UiBatch;
struct RenderStats;

// Draws a UiBatch over what is in the framebuffer, in one call, with the font atlas bound for
// text. Needs a current OpenGL 3.3 core context for its whole life.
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

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLuint atlas_texture_ = 0;
};

}  // namespace vandor
