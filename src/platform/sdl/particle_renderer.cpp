/*
 * Draws the live particles as textureless quads, all in one instanced call blended over the
 * finished scene. Each frame prepare comes first: it keeps the camera and light values, sorts the
 * particles from far to near and turns each into an Instance. Then draw uploads those instances
 * and, when soft edges are on, first copies the scene's depth so that particles can fade where
 * they meet a surface. The two share light_ and instances_, so draw shows whatever the last
 * prepare left there. The opaque scene must already be in the bound framebuffer, and the OpenGL
 * context must be current for everything but prepare.
 */
#include "platform/sdl/particle_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/particles/particle_system.hpp"
#include "platform/sdl/frame_hash.hpp"
#include "platform/sdl/shader_point_lights.hpp"

namespace vandor {

namespace {

// The point lights (kPointLightsGlsl) stand in front of this text.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_center_width;
layout(location = 2) in vec4 a_axis_length;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_spin_look;
uniform mat4 u_view_projection;
uniform vec3 u_camera;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_fog;
uniform int u_light_count;
out vec2 v_corner;
out vec4 v_color;
out float v_fog;
out float v_seed;
out vec3 v_point_light;
flat out float v_soft;
flat out int v_shape;
flat out int v_glows;

// The point lights at the particle's centre: smoke scatters light whichever way it comes, so
// only the reach and a spot's cone count, worked out once a corner rather than once a pixel.
vec3 point_light(vec3 at) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_light_count; ++i) {
        vec3 l;
        sum += point_light_reach(i, at, l);
    }
    return sum;
}

void main() {
    vec3 center = a_center_width.xyz;
    float half_width = a_center_width.w * 0.5;
    vec3 side;
    vec3 along;
    float half_length = half_width;
    if (dot(a_axis_length.xyz, a_axis_length.xyz) > 0.0) {
        // Stretched along its axis, turned about it to face the eye.
        along = normalize(a_axis_length.xyz);
        side = cross(along, u_camera - center);
        side = dot(side, side) > 1e-8 ? normalize(side) : u_right;
        half_length = a_axis_length.w * 0.5;
    } else {
        float c = cos(a_spin_look.x);
        float s = sin(a_spin_look.x);
        side = u_right * c + u_up * s;
        along = u_up * c - u_right * s;
    }
    vec3 world = center + side * (a_corner.x * half_width) + along * (a_corner.y * half_length);
    gl_Position = u_view_projection * vec4(world, 1.0);
    v_corner = a_corner;
    v_color = a_color;
    v_fog = u_fog.z * clamp((length(center - u_camera) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001),
                            0.0, 1.0);
    v_seed = fract(dot(center, vec3(12.9898, 78.233, 37.719)));
    v_point_light = point_light(center);
    // Fades over half its width in front of what is behind it.
    v_soft = max(half_width, 0.02);
    v_shape = int(mod(a_spin_look.y, 4.0));
    v_glows = a_spin_look.y >= 4.0 ? 1 : 0;
}
)";

// SOFT is defined in front of this text as 0 or 1.
constexpr const char* kFragment = R"(
in vec2 v_corner;
in vec4 v_color;
in float v_fog;
in float v_seed;
in vec3 v_point_light;
flat in float v_soft;
flat in int v_shape;
flat in int v_glows;
uniform vec3 u_lit;
uniform vec3 u_fog_color;
#if SOFT
uniform sampler2D u_scene_depth;
uniform vec2 u_viewport;
uniform vec2 u_clip;  // near, far
// The distance from the eye along the view of a depth buffer value.
float eye_distance(float depth) {
    float ndc = depth * 2.0 - 1.0;
    return 2.0 * u_clip.x * u_clip.y / (u_clip.y + u_clip.x - ndc * (u_clip.y - u_clip.x));
}
#endif
out vec4 o_color;
void main() {
    vec2 p = v_corner;
    vec3 colour = v_color.rgb;
    float cover;
    if (v_shape == 0) {
        // A soft puff, lumpy so that overlapping ones read as a cloud.
        float r = length(p);
        float lumps = sin(p.x * 4.0 + v_seed * 40.0) * sin(p.y * 3.5 - v_seed * 25.0);
        cover = (1.0 - smoothstep(0.3, 1.0, r + 0.12 * lumps));
        colour *= 1.0 - 0.18 * (r - p.y * 0.3);
    } else if (v_shape == 1) {
        // A streak: brightest along its middle, fading to its ends.
        cover = (1.0 - p.x * p.x) * (1.0 - smoothstep(0.4, 1.0, abs(p.y)));
    } else {
        // A rod: a hard edge and a highlight down one side, as on a polished case.
        cover = 1.0;
        colour *= 0.65 + 0.6 * (1.0 - abs(p.x + 0.35));
    }
    float alpha = v_color.a * cover;
    if (alpha < 0.004) discard;
#if SOFT
    float behind = eye_distance(texture(u_scene_depth, gl_FragCoord.xy / u_viewport).r);
    alpha *= clamp((behind - eye_distance(gl_FragCoord.z)) / v_soft, 0.0, 1.0);
#endif
    if (v_glows == 1) {
        // Light of its own, added to what is behind; only the fog dims it.
        o_color = vec4(colour * alpha * (1.0 - v_fog), 0.0);
    } else {
        colour = mix(colour * min(u_lit + v_point_light, vec3(2.5)), u_fog_color, v_fog);
        o_color = vec4(colour * alpha, alpha);
    }
}
)";

std::uint8_t unit_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Writes three floats and no more, so the fourth component the shader reads along with them (width
// or length) has to be set separately.
void copy3(const Vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Alpha is blended like the other channels. t is not clamped here, so the caller keeps it within 0
// to 1: from 0.2 to 0.6 at t = 0.25 gives 0.3.
Color mixed(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t};
}

// Turns one particle into what the GPU takes. The look of its kind gives size and colour at the
// start and end of life, the particle's own size and tint scale them, and the shape decides
// whether the quad gets an axis to stretch along or simply faces the eye.
ParticleRenderer::Instance instance_of(const Particle& p) {
    const ParticleLook& look = particle_look(p.kind);
    // The part of its life the particle has used up. Past its life it holds the end look: age 3 of
    // life 2 gives 1.5, clamped to 1. The division needs a life above zero.
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    ParticleRenderer::Instance out{};
    copy3(p.position, out.center);
    // With a start size of 0.2, an end size of 1.0, t = 0.5 and a particle size of 2, the width is
    // 0.6 * 2 = 1.2.
    out.width = (look.size_start + (look.size_end - look.size_start) * t) * p.size;
    // For a puff the alpha is then scaled by 12 t: at t = 0.05 it has 0.6 of its alpha, and from t
    // = 1/12 on all of it.
    Color colour = mixed(look.color_start, look.color_end, t);
    // Puffs swell in rather than pop in.
    if (look.shape == ParticleShape::Puff) colour.a *= std::min(1.0f, t * 12.0f);
    // The tint multiplies after the fade, so a tint alpha of 0 hides the particle at any age.
    const float channels[4] = {colour.r * p.tint.r, colour.g * p.tint.g, colour.b * p.tint.b,
                               colour.a * p.tint.a};
    for (int i = 0; i < 4; ++i) out.color[i] = unit_byte(channels[i]);
    out.spin = p.spin;
    // Shape and glow share one float: shape 1 that glows is sent as 5, and the vertex shader gets
    // the shape back with mod 4 and reads 4 or more as glowing. Shape numbers must therefore stay
    // below 4 and keep the meaning the fragment shader gives them: 0 a puff, 1 a streak, otherwise
    // a rod.
    out.look = static_cast<float>(look.shape) + (look.glows ? 4.0f : 0.0f);
    // A zero axis is the signal to the vertex shader to draw a square that faces the eye, turned
    // by the spin; the length is then ignored. Puffs keep it, and so do streaks too slow to have a
    // direction.
    Vec3 axis(0.0f);
    float length = 0.0f;
    if (look.shape == ParticleShape::Streak) {
        const float speed = glm::length(p.velocity);
        // Below this speed the direction would come from dividing by almost nothing.
        if (speed > 1e-3f) {
            axis = p.velocity / speed;
            // Faster streaks are longer, within limits: speed 3 gives a factor of 0.5, speed 1 is
            // held at 0.3 and speed 12 at 1.5. A width of 0.1 with a stretch of 4 at speed 3 is
            // 0.2 long.
            length = out.width * look.stretch * std::clamp(speed / 6.0f, 0.3f, 1.5f);
        }
    } else if (look.shape == ParticleShape::Rod) {
        // Tumbling end over end about the way it flies.
        const Vec3 flat(p.velocity.x, 0.0f, p.velocity.z);
        // Only the horizontal part of the velocity counts, so rising and falling do not tilt the
        // rod; its spin does that.
        const float run = glm::length(flat);
        // A rod flying straight up or down has no heading, so it tumbles about a fixed one, along
        // x.
        const Vec3 heading = run > 1e-3f ? flat / run : Vec3(1.0f, 0.0f, 0.0f);
        // The heading is level and of length 1, so the sum has length 1 too. Spin 0 lays the rod
        // along its flight, and a quarter turn stands it upright.
        axis = heading * std::cos(p.spin) + Vec3(0.0f, std::sin(p.spin), 0.0f);
        length = out.width * look.stretch;
    }
    copy3(axis, out.axis);
    out.length = length;
    return out;
}

}  // namespace

// The constructor's work that can fail happens here: on a shader error the caller gets null and
// the reason in `error`. Both programs are built up front, so switching soft edges on or off later
// needs no compiling.
std::unique_ptr<ParticleRenderer> ParticleRenderer::create(std::string& error) {
    std::unique_ptr<ParticleRenderer> r(new ParticleRenderer());
    // LIGHTS is the largest number of lights here, and u_light_count tells the loop how many to
    // use, so one program serves any number up to that. The define has to stand before the point
    // light text.
    const std::string vertex = "#version 330 core\n#define LIGHTS " +
                               std::to_string(kMaxPointLights) + "\n" + kPointLightsGlsl + kVertex;
    const std::string hard = std::string("#version 330 core\n#define SOFT 0\n") + kFragment;
    const std::string soft = std::string("#version 330 core\n#define SOFT 1\n") + kFragment;
    // The second build is not tried when the first fails, so `error` tells of the one that failed.
    if (!r->program_.build("particles", vertex.c_str(), hard.c_str(), error) ||
        !r->soft_program_.build("soft particles", vertex.c_str(), soft.c_str(), error))
        return nullptr;
    // The order suits a triangle strip: the first three corners make one triangle, the last three
    // the other. They run from -1 to 1 because the vertex shader multiplies them by half the width
    // and half the length, and the fragment shader measures its shapes from the centre at 0.
    static constexpr float kCorners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &r->vao_);
    glGenBuffers(1, &r->corners_);
    glGenBuffers(1, &r->instance_buffer_);
    glBindVertexArray(r->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, r->corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Each attribute pointer remembers the buffer bound when it is set, so this must come before
    // attributes 1 to 4 and after attribute 0.
    glBindBuffer(GL_ARRAY_BUFFER, r->instance_buffer_);
    // With a buffer bound, OpenGL takes the pointer argument as a byte offset into that buffer.
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    const GLsizei stride = sizeof(Instance);
    // Four floats are read from `center` on, so the last is the width that must follow it in
    // Instance. In the same way `length` must follow `axis`, and `look` must follow `spin`; moving
    // these fields apart would feed the shader wrong values without any error.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, center)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, axis)));
    // The normalised flag turns the bytes back into 0 to 1 in the shader, 255 becoming 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, spin)));
    for (GLuint a = 1; a <= 4; ++a) {
        glEnableVertexAttribArray(a);
        // These attributes advance once per particle, while the corner in attribute 0 advances
        // once per vertex, so all particles share the same four corners.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return r;
}

// The depth framebuffer and texture exist only if a soft draw has needed them; OpenGL ignores the
// name 0, so no check is needed. The context must still be current.
ParticleRenderer::~ParticleRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &corners_);
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteFramebuffers(1, &depth_framebuffer_);
    glDeleteTextures(1, &depth_texture_);
}

// Copies the depth of the framebuffer now being drawn to into a texture of our own. The soft
// program needs to read the scene's depth while that same depth buffer is in use for the depth
// test, and OpenGL does not define reading from a texture that is also attached for drawing. The
// viewport must not be empty, which draw makes sure of. On return the framebuffer found on entry
// is bound for both reading and drawing.
void ParticleRenderer::copy_depth(glm::ivec2 viewport) {
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    // Made on first use, so nothing is spent on them while soft edges are off.
    if (!depth_framebuffer_) {
        glGenFramebuffers(1, &depth_framebuffer_);
        glGenTextures(1, &depth_texture_);
    }
    // New storage only when the size changes; in other frames the texture is simply overwritten by
    // the copy.
    if (viewport != depth_size_) {
        depth_size_ = viewport;
        glBindTexture(GL_TEXTURE_2D, depth_texture_);
        // The frame's own depth format, which a depth copy between framebuffers must match.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, viewport.x, viewport.y, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // The texture has a single level, and the default filter, which expects mipmaps, would
        // leave it incomplete and unreadable. Nearest also keeps depths on either side of an edge
        // from being blended into one that belongs to neither.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depth_framebuffer_);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                               depth_texture_, 0);
    }
    // The scene's framebuffer becomes the source and ours the target, the reverse of how it stood
    // on entry for drawing.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depth_framebuffer_);
    // Both rectangles are the same size, so nothing is scaled. OpenGL accepts a depth copy only
    // with the nearest filter.
    glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
}

// Works on the CPU alone and must run before draw each frame. The value returned is a hash of the
// instances in drawing order. It does not cover `light`, so a caller using it to tell whether the
// picture changed has to account for the camera, fog and lights separately.
std::uint64_t ParticleRenderer::prepare(const ParticleSystem& particles,
                                        const ParticleLight& light) {
    // Kept because draw takes no light of its own; the sorting below and the drawing must use the
    // same eye.
    light_ = light;
    const auto live = particles.live();
    order_.clear();
    instances_.clear();
    // Both keep their storage from frame to frame: the budget bounds them.
    order_.reserve(particles.budget());
    instances_.reserve(particles.budget());
    for (std::uint32_t i = 0; i < live.size(); ++i) {
        const Vec3 offset = live[i].position - light.eye;
        // The squared distance sorts in the same order as the distance and saves a root: an offset
        // of (3, 0, 4) is stored as 25.
        order_.emplace_back(glm::dot(offset, offset), i);
    }
    // Farthest first, because covering particles blend over what is already there and nothing in
    // the depth buffer puts them in order.
    std::sort(order_.begin(), order_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, index] : order_) instances_.push_back(instance_of(live[index]));
    FrameHash hash;
    // The count goes in ahead of the raw bytes, so an empty frame also adds something to the hash.
    hash.add(instances_.size());
    hash.add(instances_.data(), instances_.size() * sizeof(Instance));
    return hash.value();
}

// Draws what prepare left, and with no instances returns before touching any OpenGL state.
// Otherwise it leaves depth writes and face culling off, blending on and its vertex array bound,
// so whatever draws next, or clears the depth, must set the state it relies on.
void ParticleRenderer::draw(glm::ivec2 viewport, RenderStats& stats) {
    if (instances_.empty()) return;
    // An empty viewport has no depth to copy, and the soft shader divides by its size, so the
    // hard-edged program is used then.
    const bool soft = soft_ && viewport.x > 0 && viewport.y > 0;
    // Comes before the drawing state is set, as it changes framebuffer and texture bindings.
    if (soft) copy_depth(viewport);
    const GlProgram& program = soft ? soft_program_ : program_;
    program.use();
    glUniformMatrix4fv(program.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(light_.view_projection));
    glUniform3fv(program.uniform("u_camera"), 1, glm::value_ptr(light_.eye));
    glUniform3fv(program.uniform("u_right"), 1, glm::value_ptr(light_.right));
    glUniform3fv(program.uniform("u_up"), 1, glm::value_ptr(light_.up));
    glUniform3fv(program.uniform("u_lit"), 1, glm::value_ptr(light_.lit));
    glUniform3fv(program.uniform("u_fog_color"), 1, glm::value_ptr(light_.fog_color));
    glUniform3fv(program.uniform("u_fog"), 1, glm::value_ptr(light_.fog));
    // The shader loops up to this number, so the clamp keeps it within the arrays.
    glUniform1i(program.uniform("u_light_count"),
                std::clamp(light_.light_count, 0, kMaxPointLights));
    // The arrays are always sent at full length, so each must hold kMaxPointLights entries; those
    // past the count are not read by the loop.
    glUniform4fv(program.uniform("u_light_position"), kMaxPointLights, light_.light_position);
    glUniform3fv(program.uniform("u_light_tint"), kMaxPointLights, light_.light_tint);
    glUniform4fv(program.uniform("u_light_spot"), kMaxPointLights, light_.light_spot);
    // The particle's alpha is scaled by its distance in front of the scene over half its width: a
    // puff 1 unit wide that is 0.25 in front of a wall keeps half. Behind or touching, it reaches
    // 0.
    if (soft) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, depth_texture_);
        // A sampler is given the number of the texture unit, not the texture's name. Unit 0 is
        // made active again afterwards, so later texture binds do not land on unit 2.
        glUniform1i(program.uniform("u_scene_depth"), 2);
        glActiveTexture(GL_TEXTURE0);
        glUniform2f(program.uniform("u_viewport"), static_cast<float>(viewport.x),
                    static_cast<float>(viewport.y));
        // These must be the planes that light_.view_projection was made with, as the shader uses
        // them to turn depth back into distance. With 0.1 and 100, depth 0 gives 20 / 200 = 0.1
        // and depth 1 gives 20 / 0.2 = 100.
        glUniform2f(program.uniform("u_clip"), light_.near_clip, light_.far_clip);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // Giving the buffer new storage each time lets the driver avoid waiting for an earlier draw
    // that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The scene hides particles, but particles do not hide one another: with depth writes on, a
    // near quad could cut off another that crosses it instead of blending with it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Premultiplied: a glowing particle writes no alpha, so it adds; the others cover.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto count = static_cast<GLsizei>(instances_.size());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    // Puts back blending for colours not yet multiplied by their alpha; blending itself stays on.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ++stats.draw_calls;
    stats.instances += count;
    // A strip of four corners is two triangles, so 500 particles count as 1000 triangles in a
    // single draw call.
    stats.triangles += 2 * static_cast<std::int64_t>(count);
}

}  // namespace vandor
