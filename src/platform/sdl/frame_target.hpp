#pragma once

#include <epoxy/gl.h>

#include "platform/math.hpp"

namespace vandor {

// The picture the game draws into: a colour and depth framebuffer the size of the window that
// keeps its content from frame to frame, so a frame need only redraw what changed. Shown by
// copying it into the window. Needs a current OpenGL 3.3 context for its whole life.
class FrameTarget {
  public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes it `size` pixels (its content undefined when the size changed: returns true then)
    // and binds it for drawing and reading.
    bool bind(glm::ivec2 size);
    // Copies the pixels [min, max) (y upward, as OpenGL counts) into the window's back buffer.
    void show(glm::ivec2 min, glm::ivec2 max) const;
    // Copies the whole picture, stretched and smoothed, over [0, size) of the framebuffer bound
    // for drawing, within the scissor box when one is set.
    void stretch_into_bound(glm::ivec2 size) const;
    glm::ivec2 size() const { return size_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace vandor
