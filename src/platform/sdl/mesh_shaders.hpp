#pragma once

#include <string>

#include "platform/render/material.hpp"

namespace vandor {

// The mesh shader's sources: one vertex shader for every shape, and a fragment shader per surface
// pattern, with or without the sun's shadow map and with `lights` point lights (0 or more), so
// that a pixel pays only for what it shows (a software renderer runs every branch of a shader on
// every pixel, and a loop of a fixed length costs less than one of a number given at draw time).
const char* mesh_vertex_source();
std::string mesh_fragment_source(SurfacePattern pattern, bool shadows, int lights);

}  // namespace vandor
