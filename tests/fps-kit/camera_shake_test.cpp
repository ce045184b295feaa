/*
 * Sets off explosions at chosen distances from a lone camera and checks how strongly and how long
 * its view shakes. The shake is read from the camera's own `shake` rotation and from the
 * `CameraShake` on the "ShotEffects" object, apart from the transform that holds the aim.
 */
#include "fps-kit/camera_shake.hpp"

#include <gtest/gtest.h>

#include "../mission/behaviour_fixture.hpp"
#include "fps-kit/shot_effects.hpp"
#include "platform/render/camera.hpp"

namespace vandor::testing {
namespace {

class CameraShakeTest : public BehaviourTest {
  protected:
    void SetUp() override {
        play({{"objects",
               {{{"name", "Eye"},
                 {"tag", "MainCamera"},
                 {"transform", {{"position", {0, 1.6, 0}}}},
                 {"components", {{{"type", "Camera"}}}}}}}});
        frames(1);
    }
    const Camera& camera() { return component<Camera>("Eye"); }
    bool shaken() {
        // The w of a unit quaternion is the cosine of half its angle, so this ignores turns below
        // about 0.05 degrees; `abs` is there because q and -q are the same rotation.
        const Quat& turn = camera().shake;
        return std::abs(turn.w) < 1.0f - 1e-7f;
    }
};

TEST_F(CameraShakeTest, ANearBlastShakesTheViewBrieflyNotTheAim) {
    const Quat aim = at("Eye").transform().rotation();
    shot_effects::explosion(*engine, Vec3(0, 1, 6), 4.0f);
    engine->clock().set_time_scale(0.1f);  // the slow motion of a last kill shakes as briefly
    frames(1);
    EXPECT_TRUE(shaken());
    EXPECT_EQ(at("Eye").transform().rotation(), aim);
    const auto& shake = component<CameraShake>("ShotEffects");
    // The eye is 0.6 above the blast, so the true distance is about 6.03 and not 6; the tolerance
    // covers that.
    EXPECT_NEAR(shake.strength(), 1.0f - 6.0f / 20.0f, 0.05f);
    // At a time scale of 0.1 these frames pass a tenth of the shake's length in game time, so a
    // shake timed by the game clock would still be running.
    frames(static_cast<int>(shake.seconds * 60.0f) + 1);
    EXPECT_FALSE(shaken()) << "still again once it has died away";
    EXPECT_EQ(shake.strength(), 0.0f);
}

TEST_F(CameraShakeTest, FarBlastsDoNotShakeNorCutAStrongerShake) {
    shot_effects::explosion(*engine, Vec3(0, 1, 25), 4.0f);
    frames(1);
    EXPECT_FALSE(shaken());
    shot_effects::explosion(*engine, Vec3(0, 1, 2), 4.0f);
    const auto& shake = component<CameraShake>("ShotEffects");
    const float strong = shake.strength();
    shot_effects::explosion(*engine, Vec3(0, 1, 15), 4.0f);
    // No frame runs after `strong` is read, so nothing has decayed and the two can be compared
    // directly.
    EXPECT_FLOAT_EQ(shake.strength(), strong);
}

}  // namespace
}  // namespace vandor::testing
