#include "platform/sdl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine.hpp"
#include "platform/reflection.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/directional_light.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/sdl/frame_hash.hpp"
#include "platform/sdl/mesh_shapes.hpp"

namespace vandor {

namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec3 a_normal0;
layout(location = 7) in vec3 a_normal1;
layout(location = 8) in vec3 a_normal2;
layout(location = 9) in vec4 a_color;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
void main() {
    vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(a_normal0, a_normal1, a_normal2) * a_normal;
    v_color = a_color;
    gl_Position = u_view_projection * world;
}
)";

// Wrapped diffuse (light reaches a little past the terminator) over a sky/ground ambient, then
// linear fog by distance.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
uniform vec3 u_camera;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec3 u_fog;
out vec4 o_color;
void main() {
    vec3 n = normalize(gl_FrontFacing ? v_normal : -v_normal);
    float wrap = clamp((dot(n, -u_light_direction) + 0.5) / 1.5, 0.0, 1.0);
    vec3 ambient = u_ambient * mix(0.7, 1.0, n.y * 0.5 + 0.5);
    vec3 lit = v_color.rgb * (ambient + u_light_color * wrap * wrap);
    float fog = u_fog.z * clamp((length(v_world - u_camera) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001),
                                0.0, 1.0);
    o_color = vec4(mix(lit, u_fog_color, fog), v_color.a);
}
)";

constexpr float kNoCameraClear[3] = {0.08f, 0.09f, 0.11f};

glm::vec3 rgb(const Color& c) {
    return glm::vec3(c.r, c.g, c.b);
}

// The scene's +Z-forward (left-handed) view turned into OpenGL's -Z-forward eye space.
glm::mat4 view_matrix(const Transform& eye) {
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

// How far the wind has carried the clouds after `seconds` of game time, in the sky shader's cloud
// units; wrapped so that float precision holds in a long session.
Vec2 cloud_drift(double seconds) {
    const double travelled = std::fmod(seconds * 0.02, 4096.0);
    return Vec2(static_cast<float>(travelled), static_cast<float>(travelled * 0.35));
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::create(const QualityFeatures& quality,
                                                     std::string& error) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    if (!r->mesh_program_.build("mesh", kMeshVertex, kMeshFragment, error)) return nullptr;
    r->sky_ = SkyRenderer::create(error);
    if (!r->sky_) return nullptr;
    glGenBuffers(1, &r->instance_buffer_);
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const auto shape = static_cast<MeshShape>(s);
        auto& levels = r->shapes_[static_cast<std::size_t>(s)];
        const bool round = shape != MeshShape::Box && shape != MeshShape::Plane;
        for (int level = 0; level < (round ? kRoundDetailLevels : 1); ++level)
            r->upload(levels[static_cast<std::size_t>(level)], shape,
                      kRoundSegments[static_cast<std::size_t>(level)]);
    }
    r->set_quality(quality);
    return r;
}

SceneRenderer::~SceneRenderer() {
    for (auto& levels : shapes_) {
        for (Shape& s : levels) {
            if (!s.vao) continue;
            glDeleteVertexArrays(1, &s.vao);
            glDeleteBuffers(1, &s.vertices);
            glDeleteBuffers(1, &s.indices);
        }
    }
    glDeleteBuffers(1, &instance_buffer_);
}

void SceneRenderer::set_quality(const QualityFeatures& quality) {
    max_segments_ = quality.round_segments;
    sky_->set_detail(quality.sky_detail);
}

void SceneRenderer::upload(Shape& s, MeshShape shape, int segments) {
    const MeshData mesh = make_mesh(shape, segments);
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vertices);
    glGenBuffers(1, &s.indices);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    s.index_count = static_cast<GLsizei>(mesh.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    for (GLuint a = 2; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

SceneRenderer::Shape& SceneRenderer::shape_of(const DrawBatch& batch) {
    return shapes_[static_cast<std::size_t>(batch.shape)][static_cast<std::size_t>(batch.detail)];
}

void SceneRenderer::draw_batches(const std::vector<DrawBatch>& batches, RenderStats& stats) {
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    for (const DrawBatch& batch : batches) {
        const Shape& s = shape_of(batch);
        const auto count = batch.instances.size();
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  at(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
        for (GLuint column = 0; column < 3; ++column)
            glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  at(offsetof(MeshInstance, normal) + column * 3 * sizeof(float)));
        glVertexAttribPointer(9, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, color)));
        // A plane is seen from both sides; closed shapes only from outside.
        if (batch.shape == MeshShape::Plane)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, s.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++stats.draw_calls;
        stats.instances += static_cast<int>(count);
        stats.triangles +=
            static_cast<std::int64_t>(s.index_count / 3) * static_cast<std::int64_t>(count);
    }
}

std::uint64_t SceneRenderer::prepare(const Engine& engine, glm::ivec2 viewport, float fov_setting) {
    viewport_ = viewport;
    const Camera* camera = active_camera(engine);
    has_camera_ = camera && viewport.x > 0 && viewport.y > 0;
    FrameHash hash;
    hash.add(viewport_);
    hash.add(has_camera_);
    if (!has_camera_) return hash.value();

    const RenderSettings& world = active_render_settings(engine);
    const auto copy = [](const Color& c, float* out) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
    };
    copy(world.ambient_color, world_.ambient);
    copy(world.fog_color, world_.fog_color);
    world_.fog[0] = world.fog_start;
    world_.fog[1] = world.fog_end;
    world_.fog[2] = world.fog ? 1.0f : 0.0f;
    const float fov = camera->use_fov_setting ? fov_setting : camera->field_of_view;
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    const float near_clip = std::max(camera->near_clip, 0.001f);
    const glm::mat4 projection =
        glm::perspective(glm::radians(std::clamp(fov, 1.0f, 179.0f)), aspect, near_clip,
                         std::max(camera->far_clip, near_clip * 2.0f));
    const glm::mat4 view = view_matrix(camera->transform());
    view_projection_ = projection * view;
    eye_ = camera->transform().position();
    const DirectionalLight* light = active_light(engine);
    // Without a light: from above, behind and to the left of the default view.
    light_direction_ = light ? glm::normalize(light->transform().forward())
                             : glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));
    light_color_ = light ? rgb(light->color) * light->intensity : glm::vec3(0.9f, 0.88f, 0.84f);
    glm::mat4 turned = view;
    turned[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    sky_view_.turned_view_projection = projection * turned;
    sky_view_.zenith = rgb(world.sky_color);
    sky_view_.horizon = rgb(world.horizon_color);
    sky_view_.toward_sun = -light_direction_;
    sky_view_.sun_color = light_color_;
    sky_view_.night = night_of_sky(sky_view_.zenith);
    sky_view_.cloud_cover = std::clamp(world.clouds, 0.0f, 1.0f);
    sky_view_.cloud_drift = sky_->moves() ? cloud_drift(engine.clock().time()) : Vec2(0.0f);

    DrawView seen;
    seen.view_projection = view_projection_;
    seen.eye = eye_;
    seen.pixels_per_unit = projection[1][1] * 0.5f * static_cast<float>(viewport.y);
    seen.max_segments = max_segments_;
    list_.begin(seen);
    for (Component* c : engine.components_of(*TypeRegistry::global().find<MeshRenderer>())) {
        if (!c->is_active_and_enabled()) continue;
        const auto& renderer = static_cast<const MeshRenderer&>(*c);
        if (renderer.color.a <= 0.0f) continue;
        list_.add(renderer.mesh, c->transform().local_to_world(), renderer.color);
    }
    list_.finish();
    for (const auto* batches : {&list_.solid(), &list_.see_through()}) {
        for (const DrawBatch& batch : *batches) {
            hash.add(batch.shape);
            hash.add(batch.detail);
            hash.add(batch.instances.data(), batch.instances.size() * sizeof(MeshInstance));
        }
        hash.add(batches->size());
    }
    hash.add(view_projection_);
    hash.add(eye_);
    hash.add(light_direction_);
    hash.add(light_color_);
    hash.add(world_);
    hash.add(sky_view_);
    return hash.value();
}

void SceneRenderer::draw(RenderStats& stats, PassProfiler* profiler) {
    glViewport(0, 0, viewport_.x, viewport_.y);
    if (!has_camera_) {
        glClearColor(kNoCameraClear[0], kNoCameraClear[1], kNoCameraClear[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Triangles turn counter-clockwise seen from outside; the mirrored view makes that clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    mesh_program_.use();
    glUniformMatrix4fv(mesh_program_.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view_projection_));
    glUniform3fv(mesh_program_.uniform("u_camera"), 1, glm::value_ptr(eye_));
    glUniform3fv(mesh_program_.uniform("u_light_direction"), 1, glm::value_ptr(light_direction_));
    glUniform3fv(mesh_program_.uniform("u_light_color"), 1, glm::value_ptr(light_color_));
    glUniform3fv(mesh_program_.uniform("u_ambient"), 1, world_.ambient);
    glUniform3fv(mesh_program_.uniform("u_fog_color"), 1, world_.fog_color);
    glUniform3fv(mesh_program_.uniform("u_fog"), 1, world_.fog);
    {
        const PassScope pass(profiler, RenderPass::Opaque);
        glDepthFunc(GL_LESS);
        draw_batches(list_.solid(), stats);
    }
    {
        // At the far plane, where the depth buffer still holds its clear value.
        const PassScope pass(profiler, RenderPass::Sky);
        glDisable(GL_CULL_FACE);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        sky_->draw(sky_view_);
        ++stats.draw_calls;
        ++stats.triangles;
    }
    {
        const PassScope pass(profiler, RenderPass::SeeThrough);
        glDepthFunc(GL_LESS);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        mesh_program_.use();
        draw_batches(list_.see_through(), stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace vandor
