/*
 * Builds the GLSL text for drawing lit, patterned meshes; nothing here calls OpenGL itself. The
 * vertex stage places each instance and hands on its position, normal, scaled local position and
 * material numbers. The fragment stage lets the chosen pattern alter colour, height, roughness and
 * mirror, turns the colour linear, tilts the normal by the height, then adds ambient, sun and
 * point lights before tone mapping, fog and the screen curve. That order matters, since patterns
 * work on colours as they show on screen and light is summed on linear ones. The vertex outputs
 * and fragment inputs are matched by name and type, so both texts change together.
 */
#include "platform/sdl/mesh_shaders.hpp"

#include "platform/sdl/shader_noise.hpp"
#include "platform/sdl/shader_point_lights.hpp"

namespace vandor {

namespace {

// Besides the placement, each instance brings its material's numbers: pattern cells per unit,
// colour variation, relief and roughness; and its own light: what it emits and its rim colour,
// both linear. The pattern
// works in the shape's own units, scaled to the object's size, so it keeps its size on a long wall
// and moves with a moving object.
constexpr const char* kVertex = R"(#version 330 core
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
layout(location = 10) in vec4 a_surface;
layout(location = 11) in vec3 a_glow;
layout(location = 12) in vec3 a_rim;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_local;
out vec3 v_axis;
flat out vec3 v_half;
flat out vec4 v_surface;
flat out vec3 v_glow;
flat out vec3 v_rim;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    vec3 size = vec3(length(a_model0.xyz), length(a_model1.xyz), length(a_model2.xyz));
    v_world = world.xyz;
    v_normal = mat3(a_normal0, a_normal1, a_normal2) * a_normal;
    v_color = a_color;
    v_local = a_position * size;
    v_axis = a_normal;
    v_half = 0.5 * size;
    v_surface = a_surface;
    v_glow = a_glow;
    v_rim = a_rim;
    gl_Position = u_view_projection * world;
}
)";

// PATTERN is defined in front of this text, as the SurfacePattern's number, SHADOWS as 0 or 1 and
// LIGHTS as the number of point lights (0: none). Light is added up in linear colour (the
// colours given, which are as they show on screen, are turned linear first, the uniforms on the
// CPU), tone mapped with the scene's exposure, fogged, and turned back for the screen once.
constexpr const char* kFragment = R"(
#define PLAIN 0
#define GRAIN 1
#define BRICKS 2
#define PLANKS 3
#define CORRUGATED 4
#define WATER 5
#define ASPHALT 6
#define CRATE 7
#define SANDBAGS 8
#define WEAVE 9
#define RUST 10
#define GLASS 11
#define CONCRETE 12
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_local;
in vec3 v_axis;
flat in vec3 v_half;
flat in vec4 v_surface;
flat in vec3 v_glow;
flat in vec3 v_rim;
uniform vec3 u_camera;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec3 u_fog;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform float u_time;
uniform float u_exposure;
uniform float u_rim_light;
#if SHADOWS
uniform sampler2DShadow u_shadow;
uniform mat4 u_shadow_matrix;
uniform float u_shadow_texel;
uniform float u_shadow_distance;
#endif
out vec4 o_color;

// A gamma of 2: close to the screen's own curve, and far cheaper per pixel than a power.
vec3 to_linear(vec3 c) {
    return c * c;
}
vec3 to_screen(vec3 c) {
    return sqrt(c);
}
// Straight up to 0.6, then a shoulder that rolls the brightest light towards white instead of
// clipping it (lamps and flashes on a lit wall).
vec3 tone_map(vec3 c) {
    vec3 over = max(c - 0.6, 0.0);
    return min(c, 0.6) + 0.4 * over / (over + 0.4);
}

// The point lights on a surface of normal n, a smooth fall to nothing at each one's reach.
vec3 point_light(vec3 n) {
    vec3 sum = vec3(0.0);
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 l;
        vec3 reach = point_light_reach(i, v_world, l);
        sum += reach * clamp((dot(n, l) + 0.2) / 1.2, 0.0, 1.0);
    }
#endif
    return sum;
}

float fbm(vec2 p) {
    return 0.5 * noise(p) + 0.3 * noise(p * 2.13 + 7.1) + 0.2 * noise(p * 4.37 + 3.7);
}

// The face the pixel lies on, seen square: across and, on a wall, up.
bool on_top() {
    vec3 a = abs(v_axis);
    return a.y >= a.x && a.y >= a.z;
}
vec2 face(vec3 v) {
    vec3 a = abs(v_axis);
    if (a.y >= a.x && a.y >= a.z) return v.xz;
    if (a.x >= a.z) return v.zy;
    return v.xy;
}

// The normal tilted by the slope of `height` across the screen: relief without tangents.
vec3 bumped(vec3 n, float height, float strength) {
    vec3 dpdx = dFdx(v_world);
    vec3 dpdy = dFdy(v_world);
    vec3 r1 = cross(dpdy, n);
    vec3 r2 = cross(n, dpdx);
    float det = dot(dpdx, r1);
    vec3 slope = sign(det) * (dFdx(height) * r1 + dFdy(height) * r2);
    return normalize(abs(det) * n - strength * slope);
}

#if SHADOWS
// How much of the sun reaches the point: one filtered lookup (it blends the answers of the four
// nearest texels, which softens the edges) from a point moved off the surface along its normal,
// so that a surface does not shadow itself. Fades out towards the end of the map's reach. Each
// further lookup costs a software renderer about a tenth of the frame.
float sunlit(vec3 surface_normal) {
    vec3 p = (u_shadow_matrix * vec4(v_world + surface_normal * (1.5 * u_shadow_texel), 1.0)).xyz;
    float lit = texture(u_shadow, p);
    float reach = smoothstep(0.8, 1.0, length(v_world - u_camera) / u_shadow_distance);
    return mix(lit, 1.0, reach);
}
#endif

void main() {
    vec3 n = normalize(gl_FrontFacing ? v_normal : -v_normal);
#if SHADOWS
    float sun = sunlit(n);
#else
    float sun = 1.0;
#endif
    vec3 albedo = v_color.rgb;
    float repeats = v_surface.x;
    float variation = v_surface.y;
    float relief = v_surface.z;
    float rough = v_surface.w;
    float height = 0.0;
    float mirror = 0.0;
    vec2 uv = face(v_local) * repeats;
    // Detail finer than a pixel would only shimmer: it fades out with distance.
    float sharp = clamp(1.5 - 2.0 * length(fwidth(uv)), 0.0, 1.0);
#if PATTERN == GRAIN || PATTERN == ASPHALT || PATTERN == CONCRETE
    float g = fbm(uv);
    albedo *= 1.0 + variation * (g - 0.5) * 2.0 * mix(0.5, 1.0, sharp);
    height = g * sharp;
#endif
#if PATTERN == GRAIN
    // Broad patches (worn and lush grass, damp and dry earth, weathered plaster) that still
    // read where the fine grain has faded.
    albedo *= 1.0 + variation * 0.9 * (noise(uv * 0.13 + 2.3) - 0.5);
#endif
#if PATTERN == CONCRETE
    // Cast in slabs three pattern cells square (walls in panels), each a shade of its own, with
    // a dark joint between them and weather stains that still read where the grain is too fine.
    vec2 slab = uv / 3.0;
    vec2 slab_cell = floor(slab);
    vec2 to_joint = 0.5 - abs(fract(slab) - 0.5);
    float joint_width = 0.012 + fwidth(slab.x) + fwidth(slab.y);
    float joint = 1.0 - smoothstep(0.006, joint_width, min(to_joint.x, to_joint.y));
    float stain = smoothstep(0.5, 0.8, fbm(uv * 0.37 + 5.3));
    albedo *= (1.0 + variation * 0.8 * (hash(slab_cell + 2.7) - 0.5)) * (1.0 - 0.32 * stain) *
              (1.0 - 0.4 * joint);
    height -= joint;
#endif
#if PATTERN == ASPHALT
    // On a road's top, in metres across and along its long side: the fine grain fades with
    // distance, so what the road shows from afar is its wear: patches where it was dug up, cracks,
    // darker wheel tracks, a dusty edge, the markings and, in its hollows, puddles.
    float wet = 0.0;
    if (on_top()) {
        bool along_x = v_half.x > v_half.z;
        float half_width = along_x ? v_half.z : v_half.x;
        vec2 road = along_x ? v_local.zx : v_local.xz;
        float across = abs(road.x);
        // The stones of the aggregate, a few centimetres across, lighter than the binder; and
        // broad mottling of older and newer surface.
        vec2 stones_at = mat2(3.2, -2.4, 2.4, 3.2) * uv;
        float stones = smoothstep(0.66, 0.76, noise(stones_at)) *
                       clamp(2.0 - 1.5 * length(fwidth(stones_at)), 0.0, 1.0);
        albedo *= (1.0 + 0.5 * stones) * (1.0 + variation * 1.6 * (noise(road * 1.1) - 0.5));
        height += 0.6 * stones;
        float wide = step(1.5, half_width);
        vec2 cell_of = road / vec2(2.3, 3.9);
        vec2 cell = floor(cell_of);
        vec2 in_cell = abs(fract(cell_of) - 0.5);
        vec2 extent = 0.16 + 0.26 * vec2(hash(cell + 1.7), hash(cell + 9.1));
        vec2 patch_edge = 1.0 - smoothstep(extent - 2.0 * fwidth(cell_of), extent, in_cell);
        float patched = step(0.72, hash(cell + 5.3)) * patch_edge.x * patch_edge.y;
        albedo *= mix(1.0, 0.7 + 0.25 * hash(cell + 3.3), patched);
        float crack_at = fbm(road * 0.6 + 3.1) + 0.05 * noise(road * 9.0) - 0.5;
        float crack_width = 0.004 + 0.7 * fwidth(crack_at);
        float cracks = (1.0 - smoothstep(crack_width * 0.5, crack_width, abs(crack_at))) *
                       smoothstep(0.5, 0.75, noise(road * 0.31 + 11.0)) * (1.0 - patched);
        albedo *= 1.0 - 0.5 * cracks;
        height -= 2.0 * cracks * sharp;
        float lane = abs(across - 0.5 * half_width);
        float tracks = exp(-8.0 * (lane - 0.8) * (lane - 0.8)) * wide;
        albedo *= 1.0 - 0.1 * tracks;
        albedo = mix(albedo, albedo * 1.3 + 0.04, smoothstep(half_width - 0.35, half_width, across));
        float line_aa = fwidth(across) + 0.005;
        float edge_line = 1.0 - smoothstep(0.08, 0.08 + line_aa, abs(across - (half_width - 0.45)));
        float centre_line = (1.0 - smoothstep(0.08, 0.08 + line_aa, across)) *
                            step(0.45, fract(road.y / 3.0));
        float paint = (edge_line + centre_line) * wide * (0.75 + 0.25 * g);
        albedo = mix(albedo, vec3(0.85, 0.82, 0.7), 0.85 * paint);
        height += 0.5 * paint;
        wet = smoothstep(0.71, 0.74, fbm(v_world.xz * 0.45 + 1.9) + 0.06 * tracks) * (1.0 - paint);
        albedo *= 1.0 - 0.45 * wet;
        height *= 1.0 - wet;
        rough = mix(rough, 0.08, wet);
        mirror = 0.5 * wet;
    }
#endif
#if PATTERN == BRICKS || PATTERN == SANDBAGS
    vec2 b = uv * vec2(1.0, PATTERN == BRICKS ? 2.5 : 2.0);
    b.x += 0.5 * mod(floor(b.y), 2.0);
    vec2 cell = floor(b);
    vec2 f = fract(b);
    float tone = 1.0 + variation * (hash(cell) - 0.5) * 2.0;
#if PATTERN == BRICKS
    float joint = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y) * 0.4);
    float mortar = (1.0 - smoothstep(0.02, 0.04, joint)) * sharp;
    float speckle = noise(uv * 9.0);
    albedo = mix(albedo * tone * (0.88 + 0.24 * speckle), vec3(0.52, 0.5, 0.47), mortar);
    height = (1.0 - mortar) * (0.9 + 0.1 * speckle);
#else
    vec2 d = (f - 0.5) * 2.0;
    float bag = (1.0 - d.x * d.x * d.x * d.x) * (1.0 - d.y * d.y);
    albedo *= tone * (0.7 + 0.3 * bag * sharp) * (0.9 + 0.2 * noise(uv * 12.0));
    height = bag * sharp;
#endif
#endif
#if PATTERN == PLANKS || PATTERN == CRATE
    float board = floor(uv.y);
    float fy = fract(uv.y);
    float gap = (1.0 - smoothstep(0.02, 0.06, min(fy, 1.0 - fy))) * sharp;
    float grain = noise(vec2(uv.x * 0.7 + hash(vec2(board, 3.1)) * 13.0, uv.y * 14.0));
    albedo *= (1.0 + variation * (hash(vec2(board, 7.7)) - 0.5) * 2.0) * (0.85 + 0.3 * grain) *
              (1.0 - 0.55 * gap);
    height = (1.0 - gap) * (0.9 + 0.1 * grain);
#endif
#if PATTERN == CRATE
    // A frame of darker boards round each face.
    vec2 q = abs(face(v_local));
    vec2 edge = face(v_half) - q;
    float frame = step(min(edge.x, edge.y), min(0.12, 0.18 * min(face(v_half).x, face(v_half).y)));
    albedo *= mix(1.0, 0.72, frame);
    height = mix(height, 1.0, frame);
#endif
#if PATTERN == CORRUGATED
    height = (0.5 + 0.5 * sin(uv.x * 6.2832)) * sharp;
    albedo *= 1.0 + variation * (fbm(vec2(uv.x * 0.15, uv.y * 0.6)) - 0.5) * 2.0;
#endif
#if PATTERN == WEAVE
    float weave = 0.5 + 0.5 * sin(uv.x * 6.2832) * sin(uv.y * 6.2832);
    albedo *= (1.0 + variation * (fbm(uv * 0.08) - 0.5) * 2.0) * (1.0 - 0.12 * weave * sharp);
    height = weave * sharp;
#endif
#if PATTERN == RUST
    float patch = smoothstep(0.48, 0.68, fbm(uv));
    float flake = noise(uv * 7.0);
    vec3 rust = vec3(0.42, 0.2, 0.09) * (0.75 + 0.5 * flake);
    float rusty = clamp(patch * variation * 1.6, 0.0, 1.0);
    albedo = mix(albedo * (0.92 + 0.16 * flake), rust, rusty);
    height = rusty * flake;
    rough = mix(0.45, 0.95, rusty);
#endif
#if PATTERN == WATER
    // Swell from three directions, in world units, moving with game time (whose wrap every 20 pi
    // seconds is a whole number of periods of each).
    vec2 w = v_world.xz * repeats;
    vec3 k1 = vec3(0.8, 0.6, 1.3), k2 = vec3(-0.5, 0.87, 1.7), k3 = vec3(0.2, -0.98, 2.9);
    vec2 slope = k1.xy * k1.z * cos(dot(w, k1.xy) * k1.z + u_time * 1.1) * 0.5 +
                 k2.xy * k2.z * cos(dot(w, k2.xy) * k2.z + u_time * 1.4) * 0.35 +
                 k3.xy * k3.z * cos(dot(w, k3.xy) * k3.z + u_time * 2.1) * 0.15;
    n = normalize(vec3(-slope.x * relief * 0.25, 1.0, -slope.y * relief * 0.25));
    albedo *= 1.0 + variation * (noise(w * 0.7) - 0.5);
    mirror = 1.0;
#endif
#if PATTERN == GLASS
    mirror = 0.8;
#endif
    albedo = to_linear(albedo);
#if PATTERN != PLAIN && PATTERN != WATER && PATTERN != GLASS
    n = bumped(n, height, relief * 0.25 / max(repeats, 0.01));
#endif
    vec3 l = -u_light_direction;
    float wrap = clamp((dot(n, l) + 0.5) / 1.5, 0.0, 1.0);
    // Light from the sky above, a darker bounce from the ground below.
    vec3 ambient = mix(u_ambient * 0.6, u_ambient * 1.05 + u_zenith * 0.1, n.y * 0.5 + 0.5);
    // Contact shade: the foot of anything taller than a kerb darkens towards where it stands.
    float foot = v_local.y + v_half.y;
    float occlusion = mix(0.62, 1.0, smoothstep(0.0, 0.7, foot)) + step(v_half.y, 0.12);
    ambient *= min(occlusion, 1.0);
    vec3 lit = albedo * (ambient + u_light_color * (wrap * wrap * sun) + point_light(n));
#if PATTERN != PLAIN
    vec3 v = normalize(u_camera - v_world);
    float gloss = 1.0 - rough;
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), mix(8.0, 300.0, gloss * gloss));
    lit += u_light_color * (highlight * gloss * 0.7 * step(0.0, dot(n, l)) * sun);
#endif
#if PATTERN == WATER || PATTERN == GLASS || PATTERN == ASPHALT
    vec3 r = reflect(-v, n);
    vec3 sky = mix(u_horizon, u_zenith, pow(max(r.y, 0.0), 0.6));
    float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    lit = mix(lit, sky, clamp(fresnel * mirror + 0.15 * mirror, 0.0, 1.0));
#endif
    // The outline lit against the dark, strongest where the surface turns away from the eye, and
    // a little of it over the whole shape, so that a face turned square to the eye shows too.
    float outline = 1.0 - max(dot(n, normalize(u_camera - v_world)), 0.0);
    lit += v_rim * (u_rim_light * (0.3 + 0.7 * outline * outline));
    // Glowing shapes (lamps, windows, tracers, flashes) shine whatever the light.
    lit = tone_map(lit * u_exposure + v_glow);
    float fog = u_fog.z * clamp((length(v_world - u_camera) - u_fog.x) /
                                max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    // What glows shines through the fog more than what is lit.
    fog *= 1.0 - 0.6 * min(max(v_glow.r, max(v_glow.g, v_glow.b)), 1.0);
    o_color = vec4(to_screen(mix(lit, u_fog_color, fog)), v_color.a);
}
)";

}  // namespace

// The pointer is to a string constant that lives as long as the program, so callers neither free
// it nor copy it. One text serves every fragment variant: it writes all the outputs, whatever the
// pattern, and a variant that has no use for one ignores it. An output dropped here would stop the
// fragment shaders that read it from linking.
const char* mesh_vertex_source() {
    // This text carries its own #version line and is complete as it stands. Locations 0 to 12 are
    // a contract with the code that sets up the vertex arrays: 0 and 1 are the shape's own, the
    // rest come per instance. The size is taken from the lengths of the model matrix's columns, so
    // rotation does not disturb it. For a box stretched 4 times along x, the corner at 0.5 gets
    // v_local.x = 2 and v_half.x = 2, so a pattern with one cell per unit shows four cells along
    // that side rather than one stretched cell.
    return kVertex;
}

// The enum's value goes into the text as a number and is compared there with PLAIN 0 to CONCRETE
// 12, so SurfacePattern and those defines must keep the same order; a mismatch would still compile
// but draw another surface. Without shadows the u_shadow uniforms are not declared and the sun
// counts as fully visible (1.0). With 0 lights the loop is left out and point_light gives zero.
// PLAIN also skips the relief and the sun's highlight, while WATER, GLASS and ASPHALT add a
// reflected sky. Each combination gives a different text, so each one in use needs a program of
// its own.
std::string mesh_fragment_source(SurfacePattern pattern, bool shadows, int lights) {
    // The order of the pieces is fixed: GLSL wants #version before anything else, the defines must
    // precede the #if lines that test them, and the noise and point light functions must be
    // declared before kFragment calls them. Pattern 2 with shadows and 4 lights starts with
    // PATTERN 2, SHADOWS 1 and LIGHTS 4, each on its own line, as a directive ends only at a line
    // break. The brackets round the choice of "1" or "0" are needed because + binds tighter than
    // ?:. The string is returned by value, so a caller passing its c_str() on must keep it alive
    // meanwhile.
    return "#version 330 core\n#define PATTERN " + std::to_string(static_cast<int>(pattern)) +
           "\n#define SHADOWS " + (shadows ? "1" : "0") + "\n#define LIGHTS " +
           std::to_string(lights) + "\n" + kValueNoiseGlsl + kPointLightsGlsl + kFragment;
}

}  // namespace vandor
