/*
 * Paints the sky, with its sun or moon, stars and clouds, as one triangle over the whole viewport,
 * working out each pixel's colour from its view ray. create builds one program per detail level
 * from the same fragment text, and draw picks one of them and hands it the frame's colours, sun
 * direction and cloud settings. Stars and clouds exist from level 1, and level 2 adds finer cloud
 * noise and shading towards the sun. The night value blends between the day and night looks, so
 * the same direction serves the sun and the moon.
 */
#include "platform/sdl/sky_renderer.hpp"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/shader_noise.hpp"

namespace vandor {

namespace {

// The view ray of each corner, which the far plane interpolates exactly.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 u_inverse_turned_view_projection;
out vec3 v_ray;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far_point = u_inverse_turned_view_projection * vec4(p, 1.0, 1.0);
    v_ray = far_point.xyz / far_point.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// SKY_DETAIL is defined in front of this text: 0, 1 or 2.
constexpr const char* kSkyFragment = R"(
in vec3 v_ray;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_toward_sun;
uniform vec3 u_sun_color;
uniform float u_night;
uniform float u_cloud_cover;
uniform vec2 u_cloud_drift;
out vec4 o_color;

float hash3(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

void main() {
    vec3 ray = normalize(v_ray);
    float up = ray.y;
    if (up < 0.0) {
        // Below the horizon (seen past the ground's edge): the horizon, darkening downward.
        o_color = vec4(u_horizon * mix(1.0, 0.8, min(-up * 4.0, 1.0)), 1.0);
        return;
    }
    float toward = dot(ray, u_toward_sun);
    float facing = max(toward, 0.0);
    float day = 1.0 - u_night;
    vec3 colour = mix(u_horizon, u_zenith, pow(up, 0.6));
    // A low sun warms the horizon on its side of the sky.
    float low_sun = 1.0 - clamp(u_toward_sun.y * 2.5, 0.0, 1.0);
    colour += u_sun_color * (0.35 * day * low_sun * facing * facing * exp(-up * 6.0));
#if SKY_DETAIL >= 1
    // Stars: one in a few hundred cells of the sky's directions, twice as bright near the top.
    vec3 cell = ray * 260.0;
    float star = hash3(floor(cell));
    float point = 1.0 - smoothstep(0.08, 0.3, length(fract(cell) - 0.5));
    colour += vec3(0.9, 0.93, 1.0) * (u_night * step(0.9975, star) * point *
                                      (star - 0.9975) * 400.0 * smoothstep(0.0, 0.3, up));
#endif
    // The disc: a sun by day, a paler and larger moon with darker seas by night.
    float radius = mix(0.99985, 0.9996, u_night);
    float disc = smoothstep(radius, radius + 0.00004, toward);
    vec3 moon = vec3(0.92, 0.93, 0.98) * (0.75 + 0.25 * noise((ray.xz - u_toward_sun.xz) * 900.0));
    vec3 body = mix(u_sun_color * 3.0 + vec3(0.4), moon, u_night);
    colour = mix(colour, body, disc);
    colour += u_sun_color * (mix(0.5, 0.12, u_night) * pow(facing, 300.0) +
                             mix(0.22, 0.05, u_night) * pow(facing, 12.0));
#if SKY_DETAIL >= 1
    // Clouds on a layer above: thicker in the middle of each, thinning to the horizon.
    vec2 at = ray.xz / (up + 0.12) * 3.5 + u_cloud_drift;
    float density = 0.5 * noise(at) + 0.3 * noise(at * 2.1 + 17.0);
#if SKY_DETAIL >= 2
    density += 0.2 * noise(at * 4.3 + 41.0) + 0.1 * noise(at * 9.1 + 5.0) - 0.05;
#endif
#if SKY_DETAIL >= 2
    // The finer layers give the clouds edges of their own.
    float cover = smoothstep(1.0 - u_cloud_cover, 1.06 - u_cloud_cover * 0.7, density) *
                  smoothstep(0.0, 0.25, up);
#else
    float cover = smoothstep(1.0 - u_cloud_cover, 1.15 - u_cloud_cover * 0.5, density) *
                  smoothstep(0.0, 0.25, up);
#endif
    // Lit by the sun, and more so by a low one, whose light reaches their undersides.
    vec3 lit = u_horizon * 0.6 + u_sun_color * ((0.5 + 0.35 * low_sun) * day) + vec3(0.1) * u_night;
    vec3 cloud = lit * (1.0 - 0.25 * clamp((density - 0.55) * 2.5, 0.0, 1.0));
#if SKY_DETAIL >= 2
    // Thicker cloud a little towards the sun shades this point: bright edges facing the sun,
    // grey bellies behind them.
    vec2 toward_sun_at = at + normalize(u_toward_sun.xz + vec2(1e-4)) * 0.35;
    float shading = 0.5 * noise(toward_sun_at) + 0.3 * noise(toward_sun_at * 2.1 + 17.0);
    cloud *= 1.0 - 0.6 * clamp((shading - density + 0.05) * 2.5, -0.3, 0.5);
#endif
    cloud += u_sun_color * (0.35 * pow(facing, 8.0) * (1.0 - density));
    colour = mix(colour, cloud, cover * 0.9);
#endif
    o_color = vec4(colour, 1.0);
}
)";

}  // namespace

// Gives 1 for a zenith of luminance 0.08 or less, 0 from 0.3 up, and a smooth blend between. The
// weights add up to 1, so a grey of 0.19 has luminance 0.19, halfway along the range, and gives
// 0.5.
float night_of_sky(Vec3 zenith) {
    const float luminance = glm::dot(zenith, Vec3(0.2126f, 0.7152f, 0.0722f));
    return 1.0f - glm::smoothstep(0.08f, 0.3f, luminance);
}

std::unique_ptr<SkyRenderer> SkyRenderer::create(std::string& error) {
    std::unique_ptr<SkyRenderer> sky(new SkyRenderer());
    for (int detail = 0; detail < 3; ++detail) {
        // The order matters: #version must come first, SKY_DETAIL before the #if lines that test
        // it, and the noise text before the sky text that calls noise().
        const std::string fragment = "#version 330 core\n#define SKY_DETAIL " +
                                     std::to_string(detail) + "\n" + kValueNoiseGlsl + kSkyFragment;
        const std::string name = "sky " + std::to_string(detail);
        if (!sky->programs_[static_cast<std::size_t>(detail)].build(name.c_str(), kSkyVertex,
                                                                    fragment.c_str(), error))
            return nullptr;
    }
    // The vertex shader works from gl_VertexID and reads no attributes, but a core profile still
    // refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &sky->vao_);
    return sky;
}

SkyRenderer::~SkyRenderer() {
    glDeleteVertexArrays(1, &vao_);
}

void SkyRenderer::draw(const SkyView& sky) {
    // Clamped so that a detail outside 0 to 2 picks the nearest program instead of indexing past
    // the array.
    const GlProgram& program = programs_[static_cast<std::size_t>(std::clamp(detail_, 0, 2))];
    program.use();
    // The shader takes the unprojected far-plane point itself as the ray, so this matrix must have
    // the camera at the origin; a translation in it would skew every direction.
    glUniformMatrix4fv(program.uniform("u_inverse_turned_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(sky.turned_view_projection)));
    glUniform3fv(program.uniform("u_zenith"), 1, glm::value_ptr(sky.zenith));
    glUniform3fv(program.uniform("u_horizon"), 1, glm::value_ptr(sky.horizon));
    // Must be of unit length, because the shader compares its dot product with the ray against
    // fixed cosines. By day the disc starts at 0.99985, about 1 degree from the centre; a vector
    // of length 1.1 would stretch that to about 25 degrees.
    glUniform3fv(program.uniform("u_toward_sun"), 1, glm::value_ptr(sky.toward_sun));
    glUniform3fv(program.uniform("u_sun_color"), 1, glm::value_ptr(sky.sun_color));
    glUniform1f(program.uniform("u_night"), sky.night);
    // Cloud begins where the noise density passes 1 minus the cover. A cover of 0.5 fades cloud in
    // from density 0.5 to 0.9 at detail 1, and from 0.5 to 0.71 at detail 2, which makes harder
    // edges.
    glUniform1f(program.uniform("u_cloud_cover"), sky.cloud_cover);
    // Added to the cloud coordinates before any layer scales them, so the layers move together; a
    // drift of 1 shifts the coarsest noise by one cell.
    glUniform2fv(program.uniform("u_cloud_drift"), 1, glm::value_ptr(sky.cloud_drift));
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which covers the viewport without
    // a diagonal seam. Their depth is exactly 1, so if the depth test is on, the caller needs a
    // function such as GL_LEQUAL for the sky to pass against a cleared buffer.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace vandor
