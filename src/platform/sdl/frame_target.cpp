/*
 * Keeps an off-screen picture in renderbuffers and copies it out by blitting. bind has to run
 * before either copy, since it creates the OpenGL objects on first use and sizes them.
 */
#include "platform/sdl/frame_target.hpp"

#include <algorithm>

namespace vandor {

FrameTarget::~FrameTarget() {
    // OpenGL ignores the name 0, so a target that was never bound deletes nothing.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

bool FrameTarget::bind(glm::ivec2 size) {
    const bool resized = size != size_ || !framebuffer_;
    if (resized) {
        if (!framebuffer_) {
            glGenFramebuffers(1, &framebuffer_);
            glGenRenderbuffers(1, &color_);
            glGenRenderbuffers(1, &depth_);
        }
        size_ = size;
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        // Storage is at least one pixel each way, so a zero size still gives a usable framebuffer,
        // while size_ keeps the size asked for.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, std::max(size.x, 1), std::max(size.y, 1));
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, std::max(size.x, 1),
                              std::max(size.y, 1));
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return resized;
}

void FrameTarget::show(glm::ivec2 min, glm::ivec2 max) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box would clip the blit; the test stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(min.x, min.y, max.x, max.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void FrameTarget::stretch_into_bound(glm::ivec2 size) const {
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Reading now follows the framebuffer being drawn into, whatever was bound for reading before.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
}

}  // namespace vandor
