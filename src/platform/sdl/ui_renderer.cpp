/*
 * Sends a UiBatch to OpenGL. create() builds the two programs, a vertex array that describes
 * UiVertex, and an empty atlas texture; draw() then brings the texture up to date, packs the
 * vertices of all runs into one buffer and draws the runs in order, switching programs where the
 * kind changes. The attribute locations in the vertex shader, the pointers set in create() and the
 * fields of UiVertex describe the same layout and have to change together.
 */
#include "platform/sdl/ui_renderer.hpp"

#include <cstddef>

#include "platform/sdl/font_atlas.hpp"
#include "platform/sdl/render_stats.hpp"
#include "platform/sdl/ui_batch.hpp"

namespace vandor {

namespace {

// Both programs share this stage. It maps window pixels with y downward to clip space with y
// upward: in an 800 x 600 viewport, (0, 0) goes to (-1, 1) and (400, 300) to (0, 0).
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_shade;
layout(location = 4) in vec2 a_half_size;
layout(location = 5) in float a_radius;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec4 v_color;
out float v_shade;
out vec2 v_half_size;
out float v_radius;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_shade = a_shade;
    v_half_size = a_half_size;
    v_radius = a_radius;
    gl_Position = vec4(a_position.x / u_viewport.x * 2.0 - 1.0,
                       1.0 - a_position.y / u_viewport.y * 2.0, 0.0, 1.0);
}
)";

// Solid shapes as they come; rounded ones cut by their distance to a rounded box, edged over
// about one pixel.
constexpr const char* kShapeFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_shade;
in vec2 v_half_size;
in float v_radius;
out vec4 o_color;
void main() {
    float alpha = 1.0;
    if (v_shade > 1.5) {
        vec2 q = abs(v_uv) - v_half_size + vec2(v_radius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_radius;
        alpha = clamp(0.5 - d, 0.0, 1.0);
    }
    o_color = vec4(v_color.rgb, v_color.a * alpha);
}
)";

// The glyph's signed distance, edged over about one screen pixel.
constexpr const char* kTextFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    float distance = texture(u_atlas, v_uv).r;
    float edge = max(fwidth(distance) * 0.75, 0.0001);
    o_color = vec4(v_color.rgb, v_color.a * smoothstep(0.5 - edge, 0.5 + edge, distance));
}
)";

}  // namespace

// Returns null with `error` set by the program that failed to build. The half-made renderer is
// then destroyed with its handles still 0, which the glDelete calls ignore.
std::unique_ptr<UiRenderer> UiRenderer::create(std::string& error) {
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    if (!r->shapes_.build("UI shape", kVertex, kShapeFragment, error) ||
        !r->text_.build("UI text", kVertex, kTextFragment, error))
        return nullptr;
    glGenVertexArrays(1, &r->vao_);
    glGenBuffers(1, &r->buffer_);
    // The vertex array has to be bound first: it records the attribute settings below, each
    // together with the buffer bound to GL_ARRAY_BUFFER at that moment.
    glBindVertexArray(r->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, r->buffer_);
    // With a buffer bound, OpenGL reads the pointer argument as a byte offset into that buffer.
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    constexpr GLsizei kStride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kStride, at(offsetof(UiVertex, shade)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(UiVertex, half_size)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, kStride, at(offsetof(UiVertex, radius)));
    glBindVertexArray(0);

    glGenTextures(1, &r->atlas_texture_);
    glBindTexture(GL_TEXTURE_2D, r->atlas_texture_);
    // Reserves storage without contents; draw() fills in rows as the atlas reports them. One
    // channel is enough, as the text shader reads only red.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without any the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return r;
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &atlas_texture_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::draw(const UiBatch& batch, FontAtlas& atlas, glm::ivec2 viewport,
                      RenderStats& stats) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_texture_);
    // The range excludes `last`: 10 and 14 upload four rows, beginning 10 * kSize pixels into the
    // atlas. This comes before the check for an empty batch, so changed rows reach the texture
    // even when nothing is drawn.
    if (const auto [first, last] = atlas.take_changed_rows(); first < last) {
        // Rows are packed one byte per pixel without padding, while OpenGL assumes rows aligned to
        // four bytes by default.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, FontAtlas::kSize, last - first, GL_RED,
                        GL_UNSIGNED_BYTE, atlas.pixels().data() + first * FontAtlas::kSize);
    }
    // clear() keeps the vector's capacity, so later frames of similar size need no new allocation.
    staging_.clear();
    for (const UiRun& run : batch.runs())
        staging_.insert(staging_.end(), run.vertices.begin(), run.vertices.end());
    if (staging_.empty()) return;
    glViewport(0, 0, viewport.x, viewport.y);
    // Order in the batch alone decides what covers what, so depth must not interfere, and
    // triangles may wind either way. The scissor is left as the caller set it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque picture stays opaque: 0.5 over 1.0 gives 0.5 +
    // 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Vec2 size(viewport);
    // glUniform sets values in the program in use, so each has to be used first. The text program
    // must come last, because the atlas uniform and `current` below rely on it.
    for (GlProgram* program : {&shapes_, &text_}) {
        program->use();
        glUniform2f(program->uniform("u_viewport"), size.x, size.y);
    }
    glUniform1i(text_.uniform("u_atlas"), 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(UiVertex)),
                 staging_.data(), GL_STREAM_DRAW);
    // Runs lie in the buffer in the order they were copied, so a running sum finds each: runs of 6
    // and 12 vertices start at 0 and 6.
    GLint first = 0;
    const GlProgram* current = &text_;  // the one in use after the uniforms above
    for (const UiRun& run : batch.runs()) {
        const GlProgram* wanted = run.text ? &text_ : &shapes_;
        if (wanted != current) {
            wanted->use();
            current = wanted;
        }
        const auto count = static_cast<GLsizei>(run.vertices.size());
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
        ++stats.draw_calls;
    }
    glBindVertexArray(0);
}

}  // namespace vandor
