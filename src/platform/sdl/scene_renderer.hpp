#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/sdl/gl_program.hpp"
#include "platform/sdl/render_stats.hpp"

namespace vandor {

class Engine;

// Draws the 3D world of the active camera: a sky gradient, then every MeshRenderer batched by
// shape into one instanced draw per shape (solid ones first, see-through ones after, far to
// near), lit by one directional light with soft wrap-around shading and faded into distance fog.
// Needs a current OpenGL 3.3 core context for its whole life.
class SceneRenderer {
  public:
    // Compiles the shaders and uploads the shapes; returns null with `error` set on failure.
    static std::unique_ptr<SceneRenderer> create(int segments, std::string& error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Rebuilds the round shapes with `segments` around (quality levels change it).
    void set_segments(int segments);
    // Gathers what the engine's scene shows into `viewport` pixels: the active camera's view and
    // every shape. `fov_setting` is the player's field of view, for cameras that ask for it.
    // Returns a digest that changes whenever the picture would.
    std::uint64_t prepare(const Engine& engine, glm::ivec2 viewport, float fov_setting);
    // Draws what prepare gathered into the bound framebuffer (within the scissor box when one is
    // set). Without a camera, clears to a dark colour.
    void draw(RenderStats& stats);

  private:
    struct Instance {
        float model[16];
        float normal[9];
        std::uint8_t color[4];
    };
    struct Shape {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei index_count = 0;
    };
    struct Batch {
        std::vector<Instance> solid;
        std::vector<std::pair<float, Instance>> see_through;  // with distance to the camera
    };

    SceneRenderer() = default;
    void upload(MeshShape shape, int segments);
    void draw_instances(MeshShape shape, const Instance* first, std::size_t count,
                        RenderStats& stats);

    bool has_camera_ = false;
    glm::ivec2 viewport_{0};
    glm::mat4 view_projection_{1.0f};
    glm::vec3 eye_{0.0f};
    glm::vec3 light_direction_{0.0f, -1.0f, 0.0f};
    glm::vec3 light_color_{1.0f};
    struct World {
        float sky[3], horizon[3], ambient[3], fog_color[3], fog[3];
    } world_{};

    GlProgram mesh_program_;
    GlProgram sky_program_;
    std::array<Shape, kMeshShapeCount> shapes_{};
    GLuint instance_buffer_ = 0;
    GLuint sky_vao_ = 0;
    int segments_ = 0;
    std::array<Batch, kMeshShapeCount> batches_;
    std::array<std::vector<Instance>, kMeshShapeCount> see_through_sorted_;
};

}  // namespace vandor
