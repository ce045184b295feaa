/*
 * Checks fit_shadow_to_view, which fits a shadow map to the part of a camera's view within a given
 * distance. World points are carried through the resulting matrix to see whether they fall on the
 * map, and where. One test covers what the map must hold; the other covers its steadiness while
 * the camera turns and moves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/sdl/shadow_fit.hpp"

namespace vandor::testing {
namespace {

constexpr int kTexels = 1024;
constexpr float kDistance = 40.0f;
const glm::mat4 kProjection = glm::perspective(glm::radians(70.0f), 16.0f / 9.0f, 0.1f, 500.0f);
// Points the way the light travels, downwards, so subtracting it from a point moves towards the
// sun.
const Vec3 kSun = glm::normalize(Vec3(0.4f, -1.0f, 0.6f));

glm::mat4 view_from(Vec3 eye, float yaw_degrees) {
    const float yaw = glm::radians(yaw_degrees);
    // Yaw 0 looks along -Z and yaw 90 along +X, both tilted slightly down.
    return glm::lookAt(eye, eye + Vec3(std::sin(yaw), -0.1f, -std::cos(yaw)), Vec3(0, 1, 0));
}

Vec3 in_map(const ShadowFit& fit, Vec3 world) {
    const glm::vec4 clip = fit.view_projection * glm::vec4(world, 1.0f);
    return Vec3(clip) / clip.w;
}

bool inside(Vec3 p) {
    return std::abs(p.x) <= 1.0f && std::abs(p.y) <= 1.0f && std::abs(p.z) <= 1.0f;
}

TEST(ShadowFitTest, TheMapHoldsTheNearViewAndWhatStandsBeforeTheSun) {
    for (const float yaw : {0.0f, 45.0f, 170.0f, -90.0f}) {
        const glm::mat4 view = view_from(Vec3(3, 1.7f, -8), yaw);
        const ShadowFit fit = fit_shadow_to_view(kProjection, view, kDistance, kSun, kTexels);
        const glm::mat4 to_world = glm::inverse(kProjection * view);
        for (const float depth : {0.1f, 10.0f, kDistance}) {
            // Projects a point on the view's axis just to learn which normalised depth belongs to
            // this distance; the corners then reuse it.
            const glm::vec4 clip = kProjection * glm::vec4(0, 0, -depth, 1);
            for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
                const glm::vec4 w = to_world * glm::vec4(corner, clip.z / clip.w, 1.0f);
                // The inverse of a perspective matrix leaves w other than 1, so the division is
                // needed to get a world position.
                const Vec3 world = Vec3(w) / w.w;
                EXPECT_TRUE(inside(in_map(fit, world))) << "yaw " << yaw << ", depth " << depth;
                // A roof 30 units up the sun's way still casts onto that point.
                EXPECT_TRUE(inside(in_map(fit, world - kSun * 30.0f))) << "yaw " << yaw;
            }
        }
        // Without this, a map stretched over the whole world would pass.
        EXPECT_FALSE(inside(in_map(fit, Vec3(3, 1.7f, -8) + Vec3(200, 0, 0)))) << "far away";
    }
}

TEST(ShadowFitTest, TurningKeepsTheTexelSizeMovingShiftsByWholeTexels) {
    const ShadowFit ahead = fit_shadow_to_view(kProjection, view_from(Vec3(0, 1.7f, 0), 0.0f),
                                               kDistance, kSun, kTexels);
    const ShadowFit turned = fit_shadow_to_view(kProjection, view_from(Vec3(0, 1.7f, 0), 77.0f),
                                                kDistance, kSun, kTexels);
    EXPECT_FLOAT_EQ(ahead.texel, turned.texel);
    EXPECT_GT(ahead.texel, 0.0f);
    // A fixed point of the world lands on the same place within its texel however the camera
    // creeps: the map shifts by whole texels, so shadow edges do not crawl.
    const Vec3 post(5.0f, 0.0f, -12.0f);
    for (const float step : {0.01f, 0.13f, 0.5f, 2.7f}) {
        const ShadowFit moved = fit_shadow_to_view(
            kProjection, view_from(Vec3(step, 1.7f, step * 0.5f), 0.0f), kDistance, kSun, kTexels);
        // The map is 2 units wide in these coordinates, so half the difference times 1024 gives
        // texels: 2/1024 is one texel.
        const Vec2 shift = (Vec2(in_map(moved, post)) - Vec2(in_map(ahead, post))) * 0.5f *
                           static_cast<float>(kTexels);
        // A creep too small to shift the map gives 0, which is a whole number too.
        EXPECT_NEAR(shift.x, std::round(shift.x), 2e-3f) << step;
        EXPECT_NEAR(shift.y, std::round(shift.y), 2e-3f) << step;
    }
}

}  // namespace
}  // namespace vandor::testing
