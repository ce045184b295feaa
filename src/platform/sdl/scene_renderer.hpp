#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/gl_program.hpp"
#include "platform/sdl/light_selection.hpp"
#include "platform/sdl/particle_renderer.hpp"
#include "platform/sdl/pass_profiler.hpp"
#include "platform/sdl/quality_features.hpp"
#include "platform/sdl/render_stats.hpp"
#include "platform/sdl/shadow_map.hpp"
#include "platform/sdl/sky_renderer.hpp"

namespace vandor {

class Engine;

// Draws the 3D world of the active camera: every MeshRenderer the camera can see, batched by shape
// and level of detail into one instanced draw each (solid ones near to far), then the sky behind
// them wherever nothing was drawn, then the see-through shapes far to near and the particles. Lit
// by one directional light with soft wrap-around shading and by the nearest point lights, in
// linear colour, tone mapped and faded into distance fog. Needs a current OpenGL 3.3 core context
// for its whole life.
class SceneRenderer {
  public:
    // Compiles the shaders and uploads the shapes; returns null with `error` set on failure.
    static std::unique_ptr<SceneRenderer> create(const QualityFeatures& quality,
                                                 std::string& error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // What the quality level draws: how round the round shapes may get, how much of the sky.
    void set_quality(const QualityFeatures& quality);
    // Gathers what the engine's scene shows into `viewport` pixels: the active camera's view and
    // every shape. `fov_setting` is the player's field of view, for cameras that ask for it.
    // Returns a digest that changes whenever the picture would.
    std::uint64_t prepare(const Engine& engine, glm::ivec2 viewport, float fov_setting);
    // Draws what prepare gathered into the bound framebuffer (within the scissor box when one is
    // set). Without a camera, clears to a dark colour. Each pass goes through `profiler` when
    // there is one.
    void draw(RenderStats& stats, PassProfiler* profiler = nullptr);
    // Why a material's program could not be built (its shapes are drawn plain), the first time
    // it is asked after that happened.
    std::optional<std::string> take_program_error();

  private:
    struct Shape {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei index_count = 0;
    };

    SceneRenderer() = default;
    void upload(Shape& s, MeshShape shape, int segments);
    Shape& shape_of(const DrawBatch& batch);
    // `depth_only`: with the program already current (the shadow map's), every face drawn.
    void draw_batches(const std::vector<DrawBatch>& batches, RenderStats& stats,
                      bool depth_only = false);
    // A pattern's program, with the sun's shadow map or not, lit by the quality level's number of
    // point lights or none; built the first time a frame needs it; null with `error` set when it
    // does not build.
    const GlProgram* program_for(SurfacePattern pattern, bool shadows, bool lit,
                                 std::string& error);
    // Makes the pattern's program (the plain one if it does not build) current with this frame's
    // view and light; `lit` with the frame's point lights.
    const GlProgram& use_program(SurfacePattern pattern, bool lit);
    // Chooses this frame's point lights, the nearest that reach into the view.
    void gather_lights(const Engine& engine, bool lamps_lit);
    // Whether something gathered this frame moves with game time by itself (water).
    bool moves_with_time() const;

    bool has_camera_ = false;
    glm::ivec2 viewport_{0};
    glm::mat4 view_projection_{1.0f};
    glm::vec3 eye_{0.0f};
    glm::vec3 light_direction_{0.0f, -1.0f, 0.0f};
    glm::vec3 light_color_{1.0f};
    // The scene's light as the mesh shader takes it: colours linear.
    struct World {
        float ambient[3], fog_color[3], fog[3];
        float light_color[3], zenith[3], horizon[3];
        float exposure, rim_light;
    } world_{};
    // The point lights of this frame, as the shader's arrays take them.
    struct Lights {
        int count;
        float position[4 * kMaxPointLights];
        float tint[3 * kMaxPointLights];
        float spot[4 * kMaxPointLights];
    } lights_{};
    int max_lights_ = kMaxPointLights;

    // Without the shadow map, then with it; then both again with point lights.
    std::array<std::unique_ptr<GlProgram>, 4 * kSurfacePatternCount> programs_;
    std::array<bool, 4 * kSurfacePatternCount> broken_{};
    std::string program_error_;
    bool program_error_told_ = false;
    bool materials_ = true;
    float time_ = 0.0f;
    std::unique_ptr<SkyRenderer> sky_;
    SkyView sky_view_;
    std::unique_ptr<ParticleRenderer> particles_;
    // Every shape at every level of detail (only the first for boxes and planes).
    std::array<std::array<Shape, kRoundDetailLevels>, kMeshShapeCount> shapes_{};
    GLuint instance_buffer_ = 0;
    int max_segments_ = kRoundSegments.back();
    DrawList list_;
    // The sun's shadow map and the solid shapes that cast into it this frame.
    std::unique_ptr<ShadowMap> shadow_;
    DrawList casters_;
    ShadowFit shadow_fit_;
    int shadow_texels_ = 0;
    float shadow_distance_ = 0.0f;
    bool shadows_on_ = false;
    std::uint64_t shadow_digest_ = 0;
    std::uint64_t drawn_shadow_ = 0;
};

}  // namespace vandor
