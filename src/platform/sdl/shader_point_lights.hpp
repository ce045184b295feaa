#pragma once

namespace vandor {

// The frame's point lights, shared by the shaders they light (surfaces, particles). LIGHTS, the
// most lights a frame has, is defined in front of this text; with 0 it declares nothing.
// `point_light_reach` is light i at `at` before the surface's own facing: its colour times a
// smooth fall to nothing at its reach and its spot cone; `l` is the unit direction to it.
inline constexpr const char* kPointLightsGlsl = R"(
#if LIGHTS > 0
// Per light: position and 1 / range^2; colour; spot direction and cos of half the opening.
uniform vec4 u_light_position[LIGHTS];
uniform vec3 u_light_tint[LIGHTS];
uniform vec4 u_light_spot[LIGHTS];

vec3 point_light_reach(int i, vec3 at, out vec3 l) {
    vec3 to = u_light_position[i].xyz - at;
    float d2 = dot(to, to);
    float fall = max(1.0 - d2 * u_light_position[i].w, 0.0);
    l = to * inversesqrt(max(d2, 1e-4));
    float cone = smoothstep(u_light_spot[i].w, mix(u_light_spot[i].w, 1.0, 0.3),
                            dot(-l, u_light_spot[i].xyz));
    return u_light_tint[i] * (fall * fall * cone);
}
#endif
)";

}  // namespace vandor
