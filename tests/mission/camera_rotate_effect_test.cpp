#include "mission/camera_rotate_effect.hpp"

#include "behaviour_fixture.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

// A fallen enemy at the origin with its kill camera 3 units behind it, inactive until the kill,
// and the solid boxes given (each a centre and a size).
json enemy_scene(float speed, const std::vector<std::pair<Vec3, Vec3>>& walls = {}) {
    json objects = {{{"name", "Enemy"},
                     {"children",
                      {{{"name", "RotateCamera"},
                        {"active", false},
                        {"transform", {{"position", {0, 0, -3}}}},
                        {"components", {{{"type", "CameraRotateEffect"}, {"speed", speed}}}}}}}}};
    for (const auto& [centre, size] : walls)
        objects.push_back(
            {{"name", "Wall" + std::to_string(objects.size())},
             {"transform",
              {{"position", {centre.x, centre.y, centre.z}}, {"scale", {size.x, size.y, size.z}}}},
             {"components", {{{"type", "Collider"}, {"shape", "box"}}}}});
    return {{"objects", objects}};
}

class KillCameraTest : public BehaviourTest {
  protected:
    GameObject& camera() { return at("Enemy/RotateCamera"); }
    CameraRotateEffect& effect() { return component<CameraRotateEffect>("Enemy/RotateCamera"); }
    float distance() { return glm::length(camera().transform().position()); }
    // How straight the camera looks at the enemy: 1 when dead on.
    float facing() {
        const Vec3 to_enemy = glm::normalize(-camera().transform().position());
        return glm::dot(camera().transform().forward(), to_enemy);
    }
    // Runs frames until just before `seconds` of game time after `since`.
    void run_until_before(double since, double seconds) {
        while (engine->clock().time() + engine->clock().time_scale() * kFrame <
               since + seconds - kTimeEpsilon)
            frames(1);
    }
};

TEST_F(KillCameraTest, DriftsBack4Point2GameSecondsFacingTheEnemyThenStops) {
    for (const float time_scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(time_scale);
        play(enemy_scene(0.0f));
        engine->clock().set_time_scale(time_scale);
        camera().set_active(true);
        frames(1);
        EXPECT_EQ(effect().target.get(), &at("Enemy"));
        const double started = engine->clock().time();
        const double real_started = engine->clock().real_time();
        run_until_before(started, CameraRotateEffect::kDriftSeconds);
        EXPECT_FALSE(effect().stop);
        frames(1);
        EXPECT_TRUE(effect().stop);
        // 4.2 s of game time are 42 s of real time at a tenth of the speed.
        EXPECT_NEAR(engine->clock().real_time() - real_started, 4.2 / time_scale, 2 * kFrame);
        EXPECT_NEAR(distance(), 3.0f + 1.05f * 4.2f, 0.02f);
        EXPECT_NEAR(facing(), 1.0f, 1e-5f);
        const Vec3 stood = camera().transform().position();
        frames(120);
        EXPECT_LT(glm::length(camera().transform().position() - stood), 1e-5f);
    }
}

TEST_F(KillCameraTest, WithSpeedItCirclesTheEnemyAtItsDistanceAfterTheDrift) {
    play(enemy_scene(2.0f));
    camera().set_active(true);
    frames(1);
    run_until_before(engine->clock().time(), CameraRotateEffect::kDriftSeconds + kFrame);
    ASSERT_TRUE(effect().stop);
    const float reached = distance();
    EXPECT_GT(reached, 3.0f + 1.05f * 4.0f);
    const Vec3 before = camera().transform().position();
    frames(60);
    EXPECT_NEAR(distance(), reached, 0.01f * reached);
    // Two units a second sideways at about seven units away: around a sixth of a turn a second.
    const float turned = glm::degrees(std::acos(
        glm::dot(glm::normalize(before), glm::normalize(camera().transform().position()))));
    EXPECT_NEAR(turned, glm::degrees(2.0f / reached), 1.0f);
    EXPECT_NEAR(facing(), 1.0f, 1e-5f);
}

// A container behind the enemy, or in the way round it: the camera stops a camera's radius short
// of it, never inside, the enemy in view; the drift's timing is as in the open.
TEST_F(KillCameraTest, TheDriftStopsWhereASphereMeetsASolid) {
    struct Case {
        const char* what;
        float speed;
        std::vector<std::pair<Vec3, Vec3>> walls;
        float farthest;  // the distance the camera may reach
    };
    for (const Case& c : {
             Case{"a wall 5 units behind", 0.0f, {{{0, 0, -5.5f}, {20, 6, 1}}}, 5.0f - 0.3f},
             Case{"a wall between the camera and the enemy",
                  0.0f,
                  {{{0, 0, -2}, {20, 6, 0.5f}}},
                  1.75f - 0.3f},
             Case{"a wall beside the way round",
                  1.0f,
                  {{{2.5f, 0, -3}, {1, 6, 20}}},
                  3.0f + 1.05f * 4.2f},
         }) {
        SCOPED_TRACE(c.what);
        play(enemy_scene(c.speed, c.walls));
        camera().set_active(true);
        const double started = engine->clock().time();
        while (engine->clock().time() < started + CameraRotateEffect::kDriftSeconds + 1.0) {
            frames(1);
            const Vec3 at = camera().transform().position();
            for (const auto& [centre, size] : c.walls) {
                const Vec3 gap = glm::abs(at - centre) - size * 0.5f;
                ASSERT_GT(std::max({gap.x, gap.y, gap.z}),
                          CameraRotateEffect::kCameraRadius - 0.03f)
                    << "inside or touching a wall at " << at.x << "," << at.z;
            }
            ASSERT_NEAR(facing(), 1.0f, 1e-4f);
        }
        EXPECT_LE(distance(), c.farthest + 0.01f);
        EXPECT_TRUE(effect().stop);
    }
}

TEST_F(KillCameraTest, FrozenWhileTheTimeScaleIsZero) {
    play(enemy_scene(2.0f));
    camera().set_active(true);
    frames(1);
    const Vec3 at_start = camera().transform().position();
    engine->clock().set_time_scale(0.0f);
    frames(600);
    EXPECT_LT(glm::length(camera().transform().position() - at_start), 1e-6f);
    EXPECT_FALSE(effect().stop);
}

}  // namespace
}  // namespace vandor::testing
