#pragma once

#include <array>

#include "platform/math.hpp"

namespace vandor {

// The space a camera sees, as six planes taken from its view-projection matrix (OpenGL clip
// space, -w..w on every axis). Used to skip shapes that cannot reach the picture.
class ViewFrustum {
  public:
    explicit ViewFrustum(const glm::mat4& view_projection);

    // False only when the sphere lies wholly outside one of the planes; a sphere that reaches
    // in, even partly, is seen.
    bool sees(Vec3 center, float radius) const;

  private:
    // Each plane as (normal, offset), normalised, with the inside where dot(n, p) + d >= 0.
    std::array<glm::vec4, 6> planes_;
};

}  // namespace vandor
