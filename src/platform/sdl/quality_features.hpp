#pragma once

namespace vandor {

// The most point lights the mesh shader takes at once.
inline constexpr int kMaxPointLights = 3;

// What the 3D view draws at each graphics quality level (0 Low, 1 Medium, 2 High, as the
// settings' quality slider sets it). Each level draws at least what the one below it does.
struct QualityFeatures {
    // The most segments around a round shape seen close up; farther away it gets fewer.
    int round_segments = 32;
    // The sky's detail: 0 the gradient, the sun's disc and glow and the moon; 1 adds drifting
    // clouds and stars; 2 adds a finer layer of cloud.
    int sky_detail = 2;
    // Surfaces in their materials' patterns; off, every surface is plain.
    bool materials = true;
    // The sun's shadow map: its size in texels (0: no shadows) and how far from the camera it
    // reaches.
    int shadow_texels = 1024;
    float shadow_distance = 50.0f;
    // How many point lights (lamps, flashes, the flashlight) light a frame at most: the nearest.
    int point_lights = kMaxPointLights;
    // Particles fade out where they come close to what is behind them (no hard line where a
    // puff meets the ground).
    bool soft_particles = true;
};

// The features of `level`, held to the levels there are.
const QualityFeatures& quality_features(int level);

}  // namespace vandor
