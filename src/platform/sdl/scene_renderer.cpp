/*
 * Draws the 3D view in two steps. prepare reads the camera, settings, lights and mesh components,
 * sorts the shapes into batches for the view and for the sun's shadow map, and returns a digest of
 * what it gathered; draw then issues the GL calls from that stored state, so it needs a prepare
 * before it. Meshes are uploaded once in create, and one instance buffer is refilled for each
 * batch. Shader programs are built when first needed and kept by pattern, shadows and point
 * lights, with the plain one standing in for any that fail.
 */
#include "platform/sdl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine.hpp"
#include "platform/reflection.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/directional_light.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/sdl/frame_hash.hpp"
#include "platform/sdl/mesh_shaders.hpp"
#include "platform/sdl/mesh_shapes.hpp"

namespace vandor {

namespace {

// Round shapes cast their shadows with this many segments at most.
constexpr int kShadowSegments = 12;

constexpr float kNoCameraClear[3] = {0.08f, 0.09f, 0.11f};

glm::vec3 rgb(const Color& c) {
    return glm::vec3(c.r, c.g, c.b);
}

// A colour as it shows on screen turned linear, as the mesh shader's to_linear does.
void linear_into(glm::vec3 c, float* out) {
    for (int i = 0; i < 3; ++i) out[i] = c[i] * c[i];
}

// The scene's +Z-forward (left-handed) view turned into OpenGL's -Z-forward eye space.
glm::mat4 view_matrix(const Vec3& position, const Quat& rotation) {
    // The pose leads from the camera to the world, its inverse back. The flip then turns a point 5
    // ahead from z = 5 to z = -5. It also mirrors the picture, which is why draw swaps the front
    // face.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

// How far the wind has carried the clouds after `seconds` of game time, in the sky shader's cloud
// units; wrapped so that float precision holds in a long session.
Vec2 cloud_drift(double seconds) {
    // Wrapped in double before it is narrowed to float. At 0.02 units a second it starts over
    // after 204800 seconds, and both axes jump at that moment.
    const double travelled = std::fmod(seconds * 0.02, 4096.0);
    return Vec2(static_cast<float>(travelled), static_cast<float>(travelled * 0.35));
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::create(const QualityFeatures& quality,
                                                     std::string& error) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    // The plain program is what use_program falls back on, so without it there is nothing to draw
    // with and creation fails.
    if (!r->program_for(SurfacePattern::Plain, false, false, error)) return nullptr;
    r->shadow_ = ShadowMap::create(error);
    if (!r->shadow_) return nullptr;
    r->sky_ = SkyRenderer::create(error);
    if (!r->sky_) return nullptr;
    r->particles_ = ParticleRenderer::create(error);
    if (!r->particles_) return nullptr;
    // One buffer serves every shape, as draw_batches fills it anew for each batch.
    glGenBuffers(1, &r->instance_buffer_);
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const auto shape = static_cast<MeshShape>(s);
        auto& levels = r->shapes_[static_cast<std::size_t>(s)];
        const bool round = shape != MeshShape::Box && shape != MeshShape::Plane;
        // Boxes and planes have no roundness to vary and get level 0 alone; the other shapes get a
        // mesh for each number of segments.
        for (int level = 0; level < (round ? kRoundDetailLevels : 1); ++level)
            r->upload(levels[static_cast<std::size_t>(level)], shape,
                      kRoundSegments[static_cast<std::size_t>(level)]);
    }
    // Comes last because it passes settings on to the sky and the particles, which must exist by
    // then.
    r->set_quality(quality);
    return r;
}

SceneRenderer::~SceneRenderer() {
    for (auto& levels : shapes_) {
        for (Shape& s : levels) {
            // Levels that were not uploaded, such as the further ones of a box, have nothing to
            // delete.
            if (!s.vao) continue;
            glDeleteVertexArrays(1, &s.vao);
            glDeleteBuffers(1, &s.vertices);
            glDeleteBuffers(1, &s.indices);
        }
    }
    glDeleteBuffers(1, &instance_buffer_);
}

// Call it before prepare rather than between prepare and draw: draw reads some of these fields
// together with what prepare worked out from them.
void SceneRenderer::set_quality(const QualityFeatures& quality) {
    max_segments_ = quality.round_segments;
    materials_ = quality.materials;
    shadow_texels_ = quality.shadow_texels;
    shadow_distance_ = quality.shadow_distance;
    const int lights = std::clamp(quality.point_lights, 0, kMaxPointLights);
    if (lights != max_lights_) {
        // The lit programs are built for a number of lights: built again when next needed.
        for (std::size_t i = 2 * kSurfacePatternCount; i < programs_.size(); ++i) {
            // The failure mark goes too, so a program that did not build for the old number of
            // lights gets another try.
            programs_[i].reset();
            broken_[i] = false;
        }
        max_lights_ = lights;
    }
    sky_->set_detail(quality.sky_detail);
    particles_->set_soft(quality.soft_particles);
}

void SceneRenderer::upload(Shape& s, MeshShape shape, int segments) {
    const MeshData mesh = make_mesh(shape, segments);
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vertices);
    glGenBuffers(1, &s.indices);
    // From here on the vertex array records the attribute setup, so it has to be bound before any
    // of it.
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
    // The index buffer's binding is part of the vertex array's state; draw_batches relies on it
    // and binds only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    s.index_count = static_cast<GLsizei>(mesh.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // These advance once an instance: 2 to 5 are the columns of the model matrix, 6 to 8 of the
    // normal matrix, then colour, surface, glow and rim. Only draw_batches gives them their
    // pointers.
    for (GLuint a = 2; a <= 12; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

// Returns null for a program that does not build. `error` is filled only by the attempt itself;
// later calls for the same program return null and leave it alone.
const GlProgram* SceneRenderer::program_for(SurfacePattern pattern, bool shadows, bool lit,
                                            std::string& error) {
    // Four groups of patterns follow each other: bare, with shadows, with point lights, with both.
    // set_quality relies on the lit ones filling the second half.
    const auto index = static_cast<std::size_t>(pattern) + (shadows ? kSurfacePatternCount : 0) +
                       (lit ? 2 * kSurfacePatternCount : 0);
    auto& program = programs_[index];
    if (!program && !broken_[index]) {
        auto built = std::make_unique<GlProgram>();
        const std::string name = "mesh " + std::to_string(static_cast<int>(pattern));
        if (built->build(name.c_str(), mesh_vertex_source(),
                         mesh_fragment_source(pattern, shadows, lit ? max_lights_ : 0).c_str(),
                         error))
            program = std::move(built);
        else
            broken_[index] = true;  // tried once: a driver that refuses it refuses it again
    }
    return program.get();
}

const GlProgram& SceneRenderer::use_program(SurfacePattern pattern, bool lit) {
    std::string error;
    const bool shadows = shadows_on_;
    const GlProgram* program = program_for(pattern, shadows, lit, error);
    // Built in create and untouched by set_quality, which resets lit programs only, so this is a
    // mere lookup and is not null.
    const GlProgram* fallback = program_for(SurfacePattern::Plain, false, false, error);
    if (!program) {
        // Drawn plain, without shadows and point lights rather than not at all; the reason is
        // told once.
        if (program_error_.empty()) program_error_ = error;
        program = fallback;
    }
    program->use();
    // The fallback is built without shadows, so it gets none of their uniforms even when the frame
    // has them.
    if (shadows && program != fallback) {
        // From the map's clip space (-1..1) to its texture coordinates and depth (0..1).
        const glm::mat4 to_texture =
            glm::translate(glm::mat4(1.0f), Vec3(0.5f)) * glm::scale(glm::mat4(1.0f), Vec3(0.5f));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_->texture());
        // Back to unit 0, so that later code that binds a texture without choosing a unit does not
        // replace the shadow map.
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(program->uniform("u_shadow"), 1);
        glUniformMatrix4fv(program->uniform("u_shadow_matrix"), 1, GL_FALSE,
                           glm::value_ptr(to_texture * shadow_fit_.view_projection));
        glUniform1f(program->uniform("u_shadow_texel"), shadow_fit_.texel);
        glUniform1f(program->uniform("u_shadow_distance"), shadow_distance_);
    }
    // Uniform values belong to a program, so the frame's whole set is loaded again at each switch.
    glUniformMatrix4fv(program->uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view_projection_));
    glUniform3fv(program->uniform("u_camera"), 1, glm::value_ptr(eye_));
    glUniform3fv(program->uniform("u_light_direction"), 1, glm::value_ptr(light_direction_));
    glUniform3fv(program->uniform("u_light_color"), 1, world_.light_color);
    glUniform3fv(program->uniform("u_ambient"), 1, world_.ambient);
    glUniform3fv(program->uniform("u_fog_color"), 1, world_.fog_color);
    glUniform3fv(program->uniform("u_fog"), 1, world_.fog);
    glUniform3fv(program->uniform("u_zenith"), 1, world_.zenith);
    glUniform3fv(program->uniform("u_horizon"), 1, world_.horizon);
    glUniform1f(program->uniform("u_exposure"), world_.exposure);
    glUniform1f(program->uniform("u_rim_light"), world_.rim_light);
    glUniform1f(program->uniform("u_time"), time_);
    if (lit && program != fallback) {
        // Every slot the program has: those past the frame's lights give no light.
        glUniform4fv(program->uniform("u_light_position"), max_lights_, lights_.position);
        glUniform3fv(program->uniform("u_light_tint"), max_lights_, lights_.tint);
        glUniform4fv(program->uniform("u_light_spot"), max_lights_, lights_.spot);
    }
    return *program;
}

// Uses view_projection_, eye_ and max_lights_, so prepare must have set the view for this frame
// first.
void SceneRenderer::gather_lights(const Engine& engine, bool lamps_lit) {
    const std::vector<SceneLight> chosen = nearest_lights(
        scene_lights(engine, lamps_lit), ViewFrustum(view_projection_), eye_, max_lights_);
    // Clears the slots past the chosen lights as well, which the shader is given too.
    lights_ = {};
    lights_.count = static_cast<int>(chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const SceneLight& l = chosen[i];
        // A range of 10 is stored as 0.01; prepare turns it back into a range for the draw list.
        const float at[4] = {l.position.x, l.position.y, l.position.z, 1.0f / (l.range * l.range)};
        std::copy_n(at, 4, lights_.position + 4 * i);
        std::copy_n(glm::value_ptr(l.color), 3, lights_.tint + 3 * i);
        const float spot[4] = {l.direction.x, l.direction.y, l.direction.z, l.cos_half_angle};
        std::copy_n(spot, 4, lights_.spot + 4 * i);
    }
}

// Hands the error over once. The text itself is kept, which stops use_program from recording
// another.
std::optional<std::string> SceneRenderer::take_program_error() {
    if (program_error_.empty() || program_error_told_) return std::nullopt;
    program_error_told_ = true;
    return program_error_;
}

// Tells prepare whether time_ belongs in the digest: with no water among the batches, the passing
// of time alone should not change it.
bool SceneRenderer::moves_with_time() const {
    for (const auto* batches : {&list_.solid(), &list_.see_through()})
        for (const DrawBatch& batch : *batches)
            if (batch.pattern == SurfacePattern::Water) return true;
    return false;
}

// A box or a plane has only level 0 uploaded, so its batches must come with detail 0.
SceneRenderer::Shape& SceneRenderer::shape_of(const DrawBatch& batch) {
    return shapes_[static_cast<std::size_t>(batch.shape)][static_cast<std::size_t>(batch.detail)];
}

// One instanced draw a batch. With depth_only it sets neither program nor culling, and the
// caller's stay in force.
void SceneRenderer::draw_batches(const std::vector<DrawBatch>& batches, RenderStats& stats,
                                 bool depth_only) {
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    std::optional<std::pair<SurfacePattern, bool>> in_use;
    for (const DrawBatch& batch : batches) {
        // An empty optional equals no pair, so the first batch sets its program; neighbours with
        // the same pattern and lighting then share it.
        if (!depth_only && std::pair(batch.pattern, batch.lit) != in_use) {
            use_program(batch.pattern, batch.lit);
            in_use = std::pair(batch.pattern, batch.lit);
        }
        const Shape& s = shape_of(batch);
        const auto count = batch.instances.size();
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        // Each batch gets fresh storage, so draws still queued keep the instances they were issued
        // with.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        // A matrix takes one attribute slot a column: the third column of the model matrix starts
        // 32 bytes into it.
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  at(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
        for (GLuint column = 0; column < 3; ++column)
            glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  at(offsetof(MeshInstance, normal) + column * 3 * sizeof(float)));
        // Normalised, so a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(9, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, color)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, surface)));
        glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, glow)));
        glVertexAttribPointer(12, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, rim)));
        // A plane is seen from both sides; closed shapes only from outside.
        if (!depth_only) {
            if (batch.shape == MeshShape::Plane)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        glDrawElementsInstanced(GL_TRIANGLES, s.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        // Shadow draws count as well, in the frames that redraw the map.
        ++stats.draw_calls;
        stats.instances += static_cast<int>(count);
        stats.triangles +=
            static_cast<std::int64_t>(s.index_count / 3) * static_cast<std::int64_t>(count);
    }
}

std::uint64_t SceneRenderer::prepare(const Engine& engine, glm::ivec2 viewport, float fov_setting) {
    viewport_ = viewport;
    const Camera* camera = active_camera(engine);
    // An empty viewport counts as no camera, since the aspect below divides by its height.
    has_camera_ = camera && viewport.x > 0 && viewport.y > 0;
    FrameHash hash;
    hash.add(viewport_);
    hash.add(has_camera_);
    // The lists and lights of an earlier frame stay as they were; draw checks has_camera_ before
    // it touches them.
    if (!has_camera_) return hash.value();

    const RenderSettings& world = active_render_settings(engine);
    linear_into(rgb(world.ambient_color), world_.ambient);
    linear_into(rgb(world.fog_color), world_.fog_color);
    world_.exposure = world.exposure;
    world_.rim_light = world.rim_light;
    world_.fog[0] = world.fog_start;
    world_.fog[1] = world.fog_end;
    world_.fog[2] = world.fog ? 1.0f : 0.0f;
    const float fov = camera->vertical_fov(fov_setting);
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    // The near plane has to lie in front of the eye and the far one beyond it, or the projection
    // breaks down: near 0.1 with far 0.05 is drawn with far 0.2.
    const float near_clip = std::max(camera->near_clip, 0.001f);
    const glm::mat4 projection =
        glm::perspective(glm::radians(std::clamp(fov, 1.0f, 179.0f)), aspect, near_clip,
                         std::max(camera->far_clip, near_clip * 2.0f));
    // The shake turns only what is seen, about the camera's own axes; its transform is left as it
    // is.
    const Quat seen_rotation = camera->transform().rotation() * camera->shake;
    const glm::mat4 view = view_matrix(camera->transform().position(), seen_rotation);
    view_projection_ = projection * view;
    eye_ = camera->transform().position();
    const DirectionalLight* light = active_light(engine);
    // Without a light: from above, behind and to the left of the default view.
    light_direction_ = light ? glm::normalize(light->transform().forward())
                             : glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));
    // The intensity is multiplied in before linear_into squares the result, so doubling it gives
    // the mesh shader four times the light.
    light_color_ = light ? rgb(light->color) * light->intensity : glm::vec3(0.9f, 0.88f, 0.84f);
    linear_into(light_color_, world_.light_color);
    // The fourth column holds the view's translation. Without it the sky turns with the camera but
    // never comes nearer.
    glm::mat4 turned = view;
    turned[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    sky_view_.turned_view_projection = projection * turned;
    sky_view_.zenith = rgb(world.sky_color);
    sky_view_.horizon = rgb(world.horizon_color);
    linear_into(sky_view_.zenith, world_.zenith);
    linear_into(sky_view_.horizon, world_.horizon);
    // Has to follow the view and the eye above and come before the list below, which takes the
    // lights' reach from it.
    gather_lights(engine, world.lamps);
    sky_view_.toward_sun = -light_direction_;
    sky_view_.sun_color = light_color_;
    sky_view_.night = night_of_sky(sky_view_.zenith);
    sky_view_.cloud_cover = std::clamp(world.clouds, 0.0f, 1.0f);
    // Held at zero for a sky that does not move, so that the clock does not change the digest for
    // nothing.
    sky_view_.cloud_drift = sky_->moves() ? cloud_drift(engine.clock().time()) : Vec2(0.0f);
    // Water moves with game time, wrapped after a whole number of every wave's periods.
    time_ = static_cast<float>(std::fmod(engine.clock().time(), 20.0 * std::numbers::pi));

    DrawView seen;
    seen.view_projection = view_projection_;
    seen.eye = eye_;
    // The height in pixels of one unit at distance 1: with a 90 degree view, 1080 pixels high,
    // that is 0.5 * 1080 = 540.
    seen.pixels_per_unit = projection[1][1] * 0.5f * static_cast<float>(viewport.y);
    seen.max_segments = max_segments_;
    seen.materials = materials_;
    // Undoes the stored 1 / range^2: 0.01 gives a reach of 10.
    for (int i = 0; i < lights_.count; ++i)
        seen.light_reach.emplace_back(lights_.position[4 * i], lights_.position[4 * i + 1],
                                      lights_.position[4 * i + 2],
                                      1.0f / std::sqrt(lights_.position[4 * i + 3]));
    // Each list goes through begin, add for its shapes and finish, in that order, before its
    // batches are read.
    list_.begin(seen);
    shadows_on_ = shadow_texels_ > 0;
    if (shadows_on_) {
        shadow_fit_ = fit_shadow_to_view(projection, view, shadow_distance_, light_direction_,
                                         shadow_texels_);
        DrawView from_sun;
        from_sun.view_projection = shadow_fit_.view_projection;
        from_sun.eye = eye_;
        from_sun.pixels_per_unit = 1e6f;  // as round as kShadowSegments allows
        from_sun.max_segments = kShadowSegments;
        from_sun.materials = false;
        casters_.begin(from_sun);
    }
    // The lookup's result is used unchecked, so MeshRenderer must be registered by now.
    for (Component* c : engine.components_of(*TypeRegistry::global().find<MeshRenderer>())) {
        if (!c->is_active_and_enabled()) continue;
        const auto& renderer = static_cast<const MeshRenderer&>(*c);
        // Fully transparent shapes neither draw nor cast a shadow.
        if (renderer.color.a <= 0.0f) continue;
        const glm::mat4 model = c->transform().local_to_world();
        // What glows only after dark gives off nothing while the settings' lamps are off; other
        // surfaces keep their emission.
        list_.add(renderer.mesh, model, renderer.color,
                  SurfaceLook{&renderer.surface(), renderer.material_scale,
                              renderer.material_variation, renderer.emission_color,
                              renderer.glow_after_dark && !world.lamps ? 0.0f : renderer.emission,
                              renderer.rim_color});
        // See-through shapes let the sun through.
        if (shadows_on_ && renderer.color.a >= 1.0f)
            casters_.add(renderer.mesh, model, renderer.color);
    }
    list_.finish();
    if (shadows_on_) {
        casters_.finish();
        // Kept apart from the frame's digest so that draw can tell when the map itself is out of
        // date: a lamp that changes colour alters the picture but not the map.
        FrameHash shadow;
        shadow.add(shadow_fit_);
        shadow.add(shadow_texels_);
        for (const DrawBatch& batch : casters_.solid()) {
            shadow.add(batch.shape);
            shadow.add(batch.detail);
            shadow.add(batch.instances.data(), batch.instances.size() * sizeof(MeshInstance));
        }
        shadow_digest_ = shadow.value();
        hash.add(shadow_digest_);
    }
    for (const auto* batches : {&list_.solid(), &list_.see_through()}) {
        for (const DrawBatch& batch : *batches) {
            hash.add(batch.shape);
            hash.add(batch.detail);
            hash.add(batch.lit);
            hash.add(batch.instances.data(), batch.instances.size() * sizeof(MeshInstance));
        }
        // The count marks where one list ends, so a batch that moves from solid to see-through
        // changes the digest.
        hash.add(batches->size());
    }
    hash.add(view_projection_);
    hash.add(eye_);
    hash.add(light_direction_);
    hash.add(light_color_);
    hash.add(world_);
    hash.add(lights_);
    hash.add(sky_view_);
    if (moves_with_time()) hash.add(time_);
    ParticleLight particle_light;
    particle_light.view_projection = view_projection_;
    particle_light.eye = eye_;
    // The shaken rotation, as in the view matrix, so that puffs stay square to the screen while
    // the camera shakes.
    particle_light.right = seen_rotation * Vec3(1.0f, 0.0f, 0.0f);
    particle_light.up = seen_rotation * Vec3(0.0f, 1.0f, 0.0f);
    // The sun's share is a fixed 0.55 whatever its direction: the default light's red of 0.9 adds
    // 0.495 to the ambient.
    particle_light.lit =
        glm::vec3(world_.ambient[0], world_.ambient[1], world_.ambient[2]) + light_color_ * 0.55f;
    particle_light.fog_color = rgb(world.fog_color);
    particle_light.fog = glm::vec3(world_.fog[0], world_.fog[1], world_.fog[2]);
    // The same planes as the projection's, as a depth can be turned back into a distance only with
    // the planes it was drawn with.
    particle_light.near_clip = near_clip;
    particle_light.far_clip = std::max(camera->far_clip, near_clip * 2.0f);
    particle_light.light_count = lights_.count;
    std::copy_n(lights_.position, std::size(lights_.position), particle_light.light_position);
    std::copy_n(lights_.tint, std::size(lights_.tint), particle_light.light_tint);
    std::copy_n(lights_.spot, std::size(lights_.spot), particle_light.light_spot);
    hash.add(particles_->prepare(engine.particles(), particle_light));
    return hash.value();
}

// Draws into the framebuffer bound by the caller, from what the last prepare stored.
void SceneRenderer::draw(RenderStats& stats, PassProfiler* profiler) {
    glViewport(0, 0, viewport_.x, viewport_.y);
    if (!has_camera_) {
        glClearColor(kNoCameraClear[0], kNoCameraClear[1], kNoCameraClear[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The map is kept while its casters and its place stand still.
    if (shadows_on_ && shadow_digest_ != drawn_shadow_) {
        const PassScope pass(profiler, RenderPass::Shadow);
        shadow_->begin(shadow_fit_, shadow_texels_);
        draw_batches(casters_.solid(), stats, true);
        // Nothing below sets the framebuffer or the viewport again, so `end` has to leave those of
        // the view in place.
        shadow_->end();
        drawn_shadow_ = shadow_digest_;
    }
    // Colour needs no clearing, as the sky fills every pixel the solid shapes leave open.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Triangles turn counter-clockwise seen from outside; the mirrored view makes that clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    {
        const PassScope pass(profiler, RenderPass::Opaque);
        glDepthFunc(GL_LESS);
        draw_batches(list_.solid(), stats);
    }
    {
        // At the far plane, where the depth buffer still holds its clear value.
        const PassScope pass(profiler, RenderPass::Sky);
        glDisable(GL_CULL_FACE);
        // With GL_LESS the sky would fail against the cleared depth it is equal to.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        sky_->draw(sky_view_);
        ++stats.draw_calls;
        ++stats.triangles;
    }
    {
        const PassScope pass(profiler, RenderPass::SeeThrough);
        // Depth writes are still off from the sky pass, so see-through shapes are hidden by solid
        // ones but not by each other.
        glDepthFunc(GL_LESS);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        draw_batches(list_.see_through(), stats);
        // Follows the solid shapes because particles are tested against their depth and, when
        // soft, fade near it.
        particles_->draw(viewport_, stats);
    }
    // glClear obeys this mask: left off, the next frame's clear would keep the old depth.
    glDepthMask(GL_TRUE);
    // What is drawn on top afterwards, such as the UI, has no depth and must not be tested or
    // culled.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace vandor
