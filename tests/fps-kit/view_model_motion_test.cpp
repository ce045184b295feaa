#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "fps-kit/view_model_motion.hpp"
#include "weapon_fixture.hpp"

namespace vandor::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const ViewModelRecoil kRecoil{0.05f, 6.0f};

// A motion that has settled after being drawn, standing still.
ViewModelMotion settled() {
    ViewModelMotion motion;
    motion.drawn();
    for (int i = 0; i < 120; ++i) motion.advance(kFrame, {});
    return motion;
}

// The reload lowers and rolls the gun over and brings it back: at rest as it starts and as it
// ends, so nothing jumps when the magazine is full again.
TEST(ViewModelMotionTest, TheReloadLowersAndRollsTheGunAndEndsAtRest) {
    const ViewModelMotion motion = settled();
    struct Case {
        float share;
        bool lowered;
    } cases[] = {{0.0f, false}, {0.1f, true}, {0.5f, true}, {0.9f, true}, {1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        const ViewModelPose pose = motion.pose(c.share, kRecoil);
        if (c.lowered) {
            EXPECT_LT(pose.offset.y, -0.01f);
            EXPECT_GT(pose.turn.z, 5.0f);
        } else {
            EXPECT_LT(glm::length(pose.offset), 1e-4f);
            EXPECT_LT(glm::length(pose.turn), 1e-3f);
        }
    }
    const ViewModelPose middle = motion.pose(0.5f, kRecoil);
    EXPECT_LT(middle.offset.y, -0.1f);
    EXPECT_GT(middle.turn.z, 30.0f);
    EXPECT_GT(middle.turn.x, 15.0f);  // nose down
}

// Walking, the gun swings side to side and dips with the steps, less when aiming, not at all
// standing still; the shot's kick still goes back and up.
TEST(ViewModelMotionTest, TheStepsBobTheGunAndAimingSteadiesIt) {
    struct Case {
        const char* name;
        ViewModelWalk walk;
        float least_side, most_side;
    } cases[] = {
        {"standing", {0.0f, 0.0f, Vec2(0), false}, 0.0f, 1e-5f},
        {"walking", {4.0f, 1.0f, Vec2(0), false}, 0.01f, 0.013f},
        {"walking, aiming", {2.4f, 0.6f, Vec2(0), true}, 0.001f, 0.003f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewModelMotion motion = settled();
        for (int i = 0; i < 60; ++i) motion.advance(kFrame, c.walk);
        float left = 0, right = 0, lowest = 0;
        for (int i = 0; i < 120; ++i) {
            motion.advance(kFrame, c.walk);
            const ViewModelPose pose = motion.pose(std::nullopt, kRecoil);
            left = std::min(left, pose.offset.x);
            right = std::max(right, pose.offset.x);
            lowest = std::min(lowest, pose.offset.y);
            EXPECT_LE(pose.offset.y, 1e-6f);
        }
        EXPECT_GE(right, c.least_side);
        EXPECT_LE(right, c.most_side);
        EXPECT_NEAR(left, -right, 0.2f * right + 1e-6f);
        if (c.least_side > 0) {
            EXPECT_LT(lowest, -0.3f * c.least_side);
        }
    }
    ViewModelMotion motion = settled();
    motion.shot();
    const ViewModelPose kicked = motion.pose(std::nullopt, kRecoil);
    EXPECT_NEAR(kicked.offset.z, -kRecoil.distance, 1e-6f);
    EXPECT_NEAR(kicked.turn.x, -kRecoil.angle, 1e-5f);
}

// Turning the view, the gun lags behind (turned away from the way the view went, within a few
// degrees) and catches up within a second; a turn across due south takes the short way round.
TEST(ViewModelMotionTest, TheGunLagsBehindATurnOfTheViewAndCatchesUp) {
    struct Case {
        const char* name;
        Vec2 from, to;
        Vec2 lag;  // the way the gun turns away
    } cases[] = {
        {"right", {0, 0}, {3, 0}, {-1, 0}},
        {"up", {10, 0}, {10, 2}, {0, -1}},
        {"right across south", {179, 0}, {-178, 0}, {-1, 0}},
        {"left across south", {-178, 0}, {179, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewModelMotion motion = settled();
        motion.advance(kFrame, {0, 0, c.from, false});
        motion.advance(kFrame, {0, 0, c.to, false});
        const Vec2 sway = motion.sway();
        EXPECT_GT(glm::dot(sway, c.lag), 1.0f);
        EXPECT_LE(glm::length(sway), 5.0f * std::numbers::sqrt2_v<float>);
        const ViewModelPose pose = motion.pose(std::nullopt, kRecoil);
        EXPECT_GT(glm::dot(Vec2(pose.turn.y, -pose.turn.x), c.lag), 1.0f);
        for (int i = 0; i < 60; ++i) motion.advance(kFrame, {0, 0, c.to, false});
        EXPECT_LT(glm::length(motion.sway()), 0.01f);
    }
}

class ViewModelReloadTest : public WeaponTest {};

// In the player's hands, the reload's motion lasts the gun's reload time: the model is down in
// the middle of it and back at rest when the magazine is full.
TEST_F(ViewModelReloadTest, TheReloadMotionLastsTheReloadTime) {
    std::vector<json> guns = shop_guns();
    guns[0]["reload_time"] = 2.0;
    guns[0]["model"] = "Loadout/W0/Model";
    const Vec3 rest(0.2f, -0.2f, 0.5f);
    play_loadout(guns, json::array(),
                 {json::array({{{"name", "Model"},
                                {"transform", {{"position", {rest.x, rest.y, rest.z}}}}}})});
    run_game_seconds(1.0);  // drawn and raised
    const Transform& model = at("Loadout/W0/Model").transform();
    EXPECT_LT(glm::distance(model.local_position(), rest), 1e-3f);
    frame_with_trigger(true, true);
    run_game_seconds(1.0);  // the kick settled
    frame_with([](Input& in) { in.reload_pressed = true; });
    ASSERT_TRUE(weapon(0).reloading());
    run_game_seconds(1.0);
    EXPECT_LT(model.local_position().y, rest.y - 0.1f);
    EXPECT_TRUE(weapon(0).reloading());
    run_game_seconds(0.8);
    EXPECT_TRUE(weapon(0).reloading());
    EXPECT_LT(model.local_position().y, rest.y - 0.001f);
    run_game_seconds(0.3);
    EXPECT_FALSE(weapon(0).reloading());
    EXPECT_EQ(weapon(0).rounds(), 12);
    EXPECT_LT(glm::distance(model.local_position(), rest), 1e-4f);
}

}  // namespace
}  // namespace vandor::testing
