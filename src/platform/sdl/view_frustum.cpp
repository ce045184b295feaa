#include "platform/sdl/view_frustum.hpp"

namespace vandor {

ViewFrustum::ViewFrustum(const glm::mat4& view_projection) {
    // A point p is inside when -w <= x, y, z <= w for (x, y, z, w) = M p; each bound is the
    // fourth row of M plus or minus one of the others.
    const glm::mat4 rows = glm::transpose(view_projection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(2 * axis)] = rows[3] + rows[axis];
        planes_[static_cast<std::size_t>(2 * axis + 1)] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool ViewFrustum::sees(Vec3 center, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    return true;
}

}  // namespace vandor
