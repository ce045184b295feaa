#include "fps-kit/shot_effects.hpp"

#include <gtest/gtest.h>

#include "../mission/behaviour_fixture.hpp"
#include "fps-kit/hit_marker.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/point_light.hpp"

namespace vandor::testing {
namespace {

class ShotEffectsTest : public BehaviourTest {
  protected:
    void SetUp() override { play({{"objects", nlohmann::json::array()}}); }

    // The live effects named `name`, oldest first.
    std::vector<GameObject*> effects(const std::string& name) {
        std::vector<GameObject*> found;
        if (GameObject* holder = engine->find_path("ShotEffects"))
            for (GameObject* o : holder->children())
                if (o->name() == name && !o->destroyed()) found.push_back(o);
        return found;
    }
};

TEST_F(ShotEffectsTest, ALongFightKeepsOnlyTheNewestImpactMarks) {
    const std::size_t fired = shot_effects::kMaxImpactMarks + 12;
    for (std::size_t i = 0; i < fired; ++i) {
        shot_effects::impact_mark(*engine, Vec3(static_cast<float>(i), 0, 5), Vec3(0, 0, -1));
        frames(1);
    }
    const auto marks = effects("ImpactMark");
    ASSERT_EQ(marks.size(), shot_effects::kMaxImpactMarks);
    EXPECT_NEAR(marks.front()->transform().position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(marks.back()->transform().position().x, static_cast<float>(fired - 1), 1e-4f);
    // Off the wall towards the shooter, facing it.
    EXPECT_NEAR(marks.back()->transform().position().z, 4.99f, 1e-4f);
    EXPECT_NEAR(marks.back()->transform().forward().z, -1.0f, 1e-4f);
}

TEST_F(ShotEffectsTest, TracersAndBlastsFadeAndRemoveThemselves) {
    shot_effects::tracer(*engine, Vec3(0, 1, 0), Vec3(0, 1, 10), Color{1, 1, 0, 0.8f});
    shot_effects::blast(*engine, Vec3(0, 0, 10), 5.0f);
    ASSERT_EQ(effects("Tracer").size(), 1u);
    GameObject& streak = *effects("Tracer").front();
    EXPECT_NEAR(streak.transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(streak.transform().local_scale().z, 10.0f, 1e-4f);
    EXPECT_NEAR(streak.transform().forward().z, 1.0f, 1e-4f);

    frames(2);
    GameObject& ball = *effects("Blast").front();
    const float size_before = ball.transform().local_scale().x;
    const float alpha_before = ball.get_component<MeshRenderer>()->color.a;
    frames(10);
    EXPECT_TRUE(effects("Tracer").empty());
    EXPECT_GT(ball.transform().local_scale().x, size_before);
    EXPECT_LT(ball.get_component<MeshRenderer>()->color.a, alpha_before);
    EXPECT_LE(ball.transform().local_scale().x, 10.0f + 1e-3f) << "never wider than the blast";
    frames(30);
    EXPECT_TRUE(effects("Blast").empty());
}

TEST_F(ShotEffectsTest, TheHitMarkerLightsUpRedForAKillAndFadesInRealTime) {
    play({{"objects",
           {{{"name", "Marker"},
             {"image", {{"color", "#ffffff"}}},
             {"components", {{{"type", "HitMarker"}, {"seconds", 0.25}}}},
             {"children", {{{"name", "Tick"}, {"image", {{"color", "#ffffff"}}}}}}}}}});
    frames(1);
    auto& marker = *engine->find_path("Marker")->get_component<HitMarker>();
    const UiImage& tick = *engine->find_path("Marker/Tick")->image();
    EXPECT_EQ(tick.color.a, 0.0f) << "invisible until a hit";
    engine->clock().set_time_scale(0.1f);  // the slow motion of a last kill
    marker.show(true);
    EXPECT_EQ(tick.color, marker.kill_color);
    frames(6);
    EXPECT_NEAR(tick.color.a, 0.6f, 1e-3f);
    frames(10);
    EXPECT_EQ(tick.color.a, 0.0f);
    marker.show(false);
    EXPECT_EQ(tick.color, marker.hit_color);
}

// Gunfire shows at every time of day: the tracer and the flash glow by themselves, and the flash
// throws a moment of light round the muzzle, as a blast does round its centre.
TEST_F(ShotEffectsTest, GunfireGlowsAndLightsItsSurroundingsForAMoment) {
    shot_effects::tracer(*engine, Vec3(0, 1, 0), Vec3(0, 1, 10), Color{1, 0.4f, 0.2f, 0.8f});
    shot_effects::muzzle_flash(*engine, Vec3(0, 1, 0));
    shot_effects::blast(*engine, Vec3(0, 0, 10), 4.0f);
    for (const char* glowing : {"Tracer", "MuzzleFlash"}) {
        const auto* mesh = effects(glowing).at(0)->get_component<MeshRenderer>();
        EXPECT_GT(mesh->emission, 0.0f) << glowing;
    }
    EXPECT_EQ(effects("Tracer").at(0)->get_component<MeshRenderer>()->emission_color,
              (Color{1, 0.4f, 0.2f, 0.8f}))
        << "in its own colour";
    const auto lights = effects("LightFlash");
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_NEAR(lights[0]->transform().position().z, 0.0f, 1e-4f) << "at the muzzle";
    EXPECT_GT(lights[1]->get_component<PointLight>()->range, 4.0f) << "past the blast's radius";
    frames(40);
    EXPECT_TRUE(effects("LightFlash").empty());
}

}  // namespace
}  // namespace vandor::testing
