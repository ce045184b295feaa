/*
 * Records the depth of whatever is drawn between begin and end into a square texture seen from the
 * light, set up so that a later lookup gives the result of a depth comparison, not the depth.
 * begin saves the caller's framebuffer, viewport and scissor state in members and end reads them
 * back, so the two come in pairs and cannot nest. The texture gets its storage in begin, when the
 * size changes, not in create.
 */
#include "platform/sdl/shadow_map.hpp"

#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/mesh_shaders.hpp"

namespace vandor {

namespace {

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

std::unique_ptr<ShadowMap> ShadowMap::create(std::string& error) {
    std::unique_ptr<ShadowMap> map(new ShadowMap());
    if (!map->depth_.build("shadow depth", mesh_vertex_source(), kDepthFragment, error))
        return nullptr;
    glGenFramebuffers(1, &map->framebuffer_);
    glGenTextures(1, &map->texture_);
    return map;
}

// After a failed build in create both names are still 0, which the delete calls ignore.
ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::begin(const ShadowFit& fit, int texels) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_framebuffer_);
    glGetIntegerv(GL_VIEWPORT, previous_viewport_);
    scissored_ = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (texels != texels_) {
        texels_ = texels;
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, texels, texels, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Compared with filtering: each lookup blends four texels' answers.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // Beyond the map nothing casts a shadow.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        // With no colour attachment, OpenGL 3.3 counts the framebuffer as incomplete if a draw or
        // read buffer still names one.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, texels, texels);
    // glClear obeys the scissor box and the depth mask, so both are set before it; otherwise old
    // depths could stay in the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces of every caster, pushed back a little by their slope against acne.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(fit.view_projection));
}

// Culling, the depth function and depth writes stay as begin set them, so a pass that needs others
// must set them itself.
void ShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (scissored_) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_framebuffer_));
    glViewport(previous_viewport_[0], previous_viewport_[1], previous_viewport_[2],
               previous_viewport_[3]);
}

}  // namespace vandor
