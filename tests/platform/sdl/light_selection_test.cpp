/*
 * Checks how a scene's lights are picked for drawing, in two stages. Hand-made lists go through
 * nearest_lights, which drops lights that do not touch the view, orders the rest and cuts them to
 * a count. A small launched scene goes through scene_lights, which turns PointLight components
 * into SceneLight values for day or for night. The tests read back position, range, colour and
 * cone from those values.
 */
#include "platform/sdl/light_selection.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "../ui_scene_fixture.hpp"
#include "platform/render/point_light.hpp"

namespace vandor::testing {
namespace {

// A 90-degree square view from the origin down -Z, 100 units deep.
ViewFrustum view_down_minus_z() {
    // The right-hand matrix applies first: the world is brought into the eye's space, then
    // projected. At depth d this view reaches d to either side of its axis.
    return ViewFrustum(glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) *
                       glm::lookAt(Vec3(0.0f), Vec3(0, 0, -1), Vec3(0, 1, 0)));
}

SceneLight light_at(Vec3 position, float range) {
    SceneLight l;
    l.position = position;
    l.range = range;
    return l;
}

TEST(NearestLightsTest, KeepsTheNearestThatReachIntoTheView) {
    const struct Case {
        const char* what;
        std::vector<SceneLight> lights;
        int count;
        std::vector<float> kept_z;  // the kept lights, by their z, in order
    } cases[] = {
        {"fewer than allowed: all, nearest first",
         {light_at({0, 0, -30}, 5), light_at({0, 0, -10}, 5)},
         4,
         {-10, -30}},
        {"more than allowed: the nearest",
         {light_at({0, 0, -50}, 5), light_at({0, 0, -10}, 5), light_at({0, 0, -30}, 5)},
         2,
         {-10, -30}},
        {"a wide reach counts from its edge",
         {light_at({0, 0, -20}, 2), light_at({0, 0, -40}, 35)},
         1,
         {-40}},
        {"behind the eye, out of reach of the view", {light_at({0, 0, 20}, 5)}, 4, {}},
        {"behind the eye, but its light reaches in", {light_at({0, 0, 3}, 5)}, 4, {3}},
        {"beyond the far plane", {light_at({0, 0, -120}, 5)}, 4, {}},
        {"none allowed", {light_at({0, 0, -10}, 5)}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nearness is measured to the edge of a light's reach: 40 - 35 = 5 beats 20 - 2 = 18, so
        // the farther light takes the single place. Reach also decides what touches the view: from
        // z 3 a range of 5 comes to z -2, but from z 20 it stops at 15, behind the eye.
        const auto kept = nearest_lights(c.lights, view_down_minus_z(), Vec3(0.0f), c.count);
        // The loop below indexes both lists by the same i, so a wrong length has to end the test
        // here.
        ASSERT_EQ(kept.size(), c.kept_z.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_FLOAT_EQ(kept[i].position.z, c.kept_z[i]) << i;
    }
}

class SceneLightsTest : public UiSceneTest {
  protected:
    void SetUp() override {
        launch_scene(R"({"objects": [
            {"name": "Lamp", "transform": {"position": [1, 5, 2]},
             "components": [{"type": "PointLight", "color": "#ff8000", "intensity": 2,
                             "range": 12, "after_dark": true}]},
            {"name": "Torch", "transform": {"rotation": [0, 90, 0]},
             "components": [{"type": "PointLight", "spot_angle": 60}]},
            {"name": "Dark", "components": [{"type": "PointLight", "intensity": 0}]},
            {"name": "Off", "active": false, "components": [{"type": "PointLight"}]}]})");
    }
};

TEST_F(SceneLightsTest, LampsShineOnlyAfterDarkAndUnlitLightsAreLeftOut) {
    const auto by_day = scene_lights(*engine, false);
    ASSERT_EQ(by_day.size(), 1u) << "the torch alone";
    const auto at_night = scene_lights(*engine, true);
    ASSERT_EQ(at_night.size(), 2u);
    const SceneLight& lamp = at_night[0];
    EXPECT_EQ(lamp.position, Vec3(1, 5, 2));
    EXPECT_FLOAT_EQ(lamp.range, 12.0f);
    EXPECT_FLOAT_EQ(lamp.cos_half_angle, -1.0f) << "all round";
    // Linear colour times the intensity: full red stays 2, half green (0x80) about a quarter.
    EXPECT_FLOAT_EQ(lamp.color.x, 2.0f);
    // 0x80 is 128 of 255; squared that is about 0.252, and times 2 about 0.504.
    EXPECT_NEAR(lamp.color.y, 2.0f * std::pow(128.0f / 255.0f, 2.0f), 1e-4f);
    EXPECT_FLOAT_EQ(lamp.color.z, 0.0f);
}

TEST_F(SceneLightsTest, ASpotShinesAheadWithinHalfItsOpening) {
    const SceneLight torch = scene_lights(*engine, false).at(0);
    EXPECT_NEAR(torch.direction.x, 1.0f, 1e-5f) << "turned 90 degrees to the right";
    // The component gives the whole opening: 60 degrees leave 30 to either side, a cosine of about
    // 0.866.
    EXPECT_NEAR(torch.cos_half_angle, std::cos(glm::radians(30.0f)), 1e-5f);
}

TEST_F(SceneLightsTest, AFlashOfLightFadesAndRemovesItself) {
    GameObject& flash =
        flash_of_light(*engine, Vec3(0, 1, 0), Color{1, 1, 1, 1}, 4.0f, 6.0f, 0.25f);
    frames(1);
    const float first = flash.get_component<PointLight>()->intensity;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 4.0f);
    frames(6);
    EXPECT_LT(flash.get_component<PointLight>()->intensity, first);
    EXPECT_EQ(scene_lights(*engine, false).size(), 2u) << "the torch and the flash";
    frames(10);
    // By now the flash has removed itself, so the reference must not be used again; the object is
    // looked up by name instead.
    EXPECT_EQ(engine->find_path("LightFlash"), nullptr);
}

}  // namespace
}  // namespace vandor::testing
