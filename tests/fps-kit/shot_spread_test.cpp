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

// The crosshair and the shots share one model: wider on the move and after shots, narrower when
// still, crouched or aiming.
TEST(ShotSpreadTest, MovingAndFiringWidenItCrouchingAndAimingNarrowIt) {
    const float still = stance_spread({});
    EXPECT_FLOAT_EQ(still, 1.0f);
    EXPECT_GT(stance_spread({.pace = 0.5f}), still);
    EXPECT_FLOAT_EQ(stance_spread({.pace = 1.0f}), 2.0f) << "twice as wide at a run";
    EXPECT_FLOAT_EQ(stance_spread({.pace = 3.0f}), 2.0f) << "no wider when flung faster";
    EXPECT_LT(stance_spread({.crouched = true}), still);
    EXPECT_LT(stance_spread({.aiming = true}), stance_spread({.crouched = true}));
    EXPECT_LT(stance_spread({.pace = 1.0f, .crouched = true, .aiming = true}), still)
        << "aiming crouched on the move is still steadier than standing at the hip";

    float bloom = 0.0f;
    float widest = 0.0f;
    for (int shot = 0; shot < 6; ++shot) {
        const float before = bloom;
        bloom = bloom_after_shot(bloom);
        EXPECT_GE(bloom, before);
        widest = bloom;
    }
    EXPECT_FLOAT_EQ(widest, 1.0f) << "held to twice the spread";
    EXPECT_FLOAT_EQ(bloomed_spread(2.0f, widest), 4.0f);
    EXPECT_GT(settled_bloom(widest, 0.1f), 0.3f) << "still wide just after a burst";
    EXPECT_LT(settled_bloom(widest, 0.6f), 0.05f) << "settled within about half a second";
}

// The ticks stand where the spread's cone meets the picture: half the canvas height at the edge
// of the view, further out as the view narrows.
TEST(ShotSpreadTest, TheCrosshairRadiusIsTheSpreadSeenThroughTheView) {
    EXPECT_NEAR(crosshair_radius(35.0f, 70.0f, 720.0f), 360.0f, 1e-3f);
    EXPECT_NEAR(crosshair_radius(0.0f, 70.0f, 720.0f), 0.0f, 1e-6f);
    const float wide = crosshair_radius(2.0f, 70.0f, 720.0f);
    EXPECT_GT(wide, 0.0f);
    EXPECT_GT(crosshair_radius(2.0f, 17.5f, 720.0f), 3.9f * wide) << "a 4x zoom magnifies it";
}

}  // namespace
}  // namespace vandor::testing
