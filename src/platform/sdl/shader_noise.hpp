#pragma once

namespace vandor {

// Value noise shared by the fragment shaders that draw patterns (surfaces, clouds): `hash` gives
// a repeatable number in 0..1 per point, `noise` blends it smoothly between whole coordinates.
// It uses no uniform, so it can stand right after a shader's #version and #define lines.
inline constexpr const char* kValueNoiseGlsl = R"(
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
)";

}  // namespace vandor
