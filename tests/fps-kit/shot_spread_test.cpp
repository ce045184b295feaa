#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "fps-kit/shot_spread.hpp"

namespace vandor::testing {
namespace {

float degrees_between(const Vec3& a, const Vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

TEST(ShotSpreadTest, ShotsStayInsideTheConeAndReachItsEdge) {
    const Vec3 aims[] = {Vec3(0, 0, 1), glm::normalize(Vec3(1, 0.3f, -2)), Vec3(0, 1, 0)};
    for (const Vec3& aim : aims) {
        float widest = 0.0f;
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j < 8; ++j) {
                const Vec3 shot = spread_direction(aim, 6.0f, i / 10.0f, j / 8.0f);
                EXPECT_NEAR(glm::length(shot), 1.0f, 1e-5f);
                widest = std::max(widest, degrees_between(aim, shot));
                EXPECT_LE(degrees_between(aim, shot), 6.0f + 1e-3f);
            }
        EXPECT_NEAR(widest, 6.0f, 1e-2f);
    }
    // No spread, or the centre of the cone: straight along the aim.
    EXPECT_EQ(spread_direction(Vec3(0, 0, 1), 0.0f, 0.7f, 0.2f), Vec3(0, 0, 1));
    EXPECT_LT(degrees_between(spread_direction(Vec3(0, 0, 1), 6.0f, 0.0f, 0.3f), Vec3(0, 0, 1)),
              1e-3f);
}

TEST(ShotSpreadTest, TheWayRoundCoversEverySide) {
    // Quarter turns at the edge of the cone lean right, up, left and down of the aim.
    const Vec3 aim(0, 0, 1);
    const auto lean = [&](float v) { return Vec2(spread_direction(aim, 10.0f, 1.0f, v)); };
    const Vec2 right = lean(0.0f), quarter = lean(0.25f), half = lean(0.5f);
    EXPECT_NEAR(glm::dot(right, quarter), 0.0f, 1e-4f);
    EXPECT_LT(glm::dot(right, half), 0.0f);
}

}  // namespace
}  // namespace vandor::testing
