/*
 * Fires tracers, impact marks, muzzle flashes and explosions into a running scene, steps frames
 * and checks what is left. Effects appear as named objects under a "ShotEffects" object, which the
 * fixture searches by name, while fire, smoke, sparks and dust are counted in the engine's
 * particle system. A derived fixture plays a scene with a hit marker instead and follows its
 * colour, size and fade. Lifetimes are measured in frames of a sixtieth of a second, so 60 frames
 * stand for one second.
 */
#include "fps-kit/shot_effects.hpp"

#include <gtest/gtest.h>

#include "../mission/behaviour_fixture.hpp"
#include "fps-kit/hit_marker.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/point_light.hpp"

namespace vandor::testing {
namespace {

class ShotEffectsTest : public BehaviourTest {
  protected:
    // The scene starts empty, so whatever effects() finds was made by the calls under test.
    void SetUp() override { play({{"objects", nlohmann::json::array()}}); }

    // The live effects named `name`, oldest first.
    std::vector<GameObject*> effects(const std::string& name) {
        // A missing holder gives an empty list, so a test can ask before any effect exists.
        // Destroyed objects still listed among the children are skipped. The pointers should not
        // be kept across frames in which an effect may end.
        std::vector<GameObject*> found;
        if (GameObject* holder = engine->find_path("ShotEffects"))
            for (GameObject* o : holder->children())
                if (o->name() == name && !o->destroyed()) found.push_back(o);
        return found;
    }
};

TEST_F(ShotEffectsTest, ALongFightKeepsOnlyTheNewestImpactMarks) {
    // Twelve marks over the cap, placed at x = 0, 1, 2 and so on, so a mark's x tells when it was
    // fired. The marks at 0 to 11 must go, leaving x = 12 as the oldest survivor.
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
    // The wall's normal was given as (0, 0, -1). The mark looks along it and sits 0.01 out from
    // the hit point, from z = 5 to 4.99.
    EXPECT_NEAR(marks.back()->transform().forward().z, -1.0f, 1e-4f);
}

TEST_F(ShotEffectsTest, TracersFadeAndRemoveThemselves) {
    shot_effects::tracer(*engine, Vec3(0, 1, 0), Vec3(0, 1, 10), Color{1, 1, 0, 0.8f});
    ASSERT_EQ(effects("Tracer").size(), 1u);
    // This reference is used only while the streak lives. After the longer wait below, the test
    // looks the name up again instead.
    GameObject& streak = *effects("Tracer").front();
    // One stretched object spans the whole path: from z = 0 to z = 10 it is centred at 5, scaled
    // to a length of 10 and turned to face the far end.
    EXPECT_NEAR(streak.transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(streak.transform().local_scale().z, 10.0f, 1e-4f);
    EXPECT_NEAR(streak.transform().forward().z, 1.0f, 1e-4f);
    frames(2);
    const float alpha_before = streak.get_component<MeshRenderer>()->color.a;
    EXPECT_LT(alpha_before, 0.8f);
    frames(10);
    EXPECT_TRUE(effects("Tracer").empty());
}

TEST_F(ShotEffectsTest, ABlastBurnsOutFastAndItsSmokeLingers) {
    // Replaces the empty scene with one that has a ground collider 40 units square, because the
    // dust depends on ground close below the blast.
    play({{"objects",
           {{{"name", "Ground"},
             {"components", {{{"type", "Collider"}, {"size", {40, 0.2, 40}}}}}}}}});
    frames(1);
    shot_effects::explosion(*engine, Vec3(0, 1, 10), 4.0f);
    const ParticleSystem& particles = engine->particles();
    EXPECT_GT(particles.count(ParticleKind::Fire), 20u);
    EXPECT_GT(particles.count(ParticleKind::Sparks), 10u);
    EXPECT_GT(particles.count(ParticleKind::Dust), 0u) << "a blast near the ground raises dust";
    ASSERT_EQ(effects(shot_effects::kExplosionName).size(), 1u);
    frames(60);
    EXPECT_EQ(particles.count(ParticleKind::Fire), 0u) << "the fire is out within a second";
    // Counted one second after the blast, when the fire is already out, so the smoke has to
    // outlast it.
    const std::size_t smoke = particles.count(ParticleKind::Smoke);
    EXPECT_GT(smoke, 14u) << "the smoke kept coming";
    frames(60);
    EXPECT_TRUE(effects(shot_effects::kExplosionName).empty()) << "the emitter is done and gone";
    // Six seconds after the blast in all. Without a kind, count() covers the particles of all
    // kinds, so lingering smoke or dust would fail here.
    frames(240);
    EXPECT_EQ(particles.count(), 0u);
}

TEST_F(ShotEffectsTest, MetalAndGlassSparkTheRestRaisesDust) {
    const std::pair<const char*, ParticleKind> cases[] = {
        {"corrugated_metal", ParticleKind::Sparks},
        {"painted_metal", ParticleKind::Sparks},
        {"rusted_metal", ParticleKind::Sparks},
        {"gun_metal", ParticleKind::Sparks},
        {"glass", ParticleKind::Sparks},
        {"brick", ParticleKind::Dust},
        {"concrete", ParticleKind::Dust},
        {"asphalt", ParticleKind::Dust},
        {"wood_planks", ParticleKind::Dust},
        {"sandbags", ParticleKind::Dust},
        {"grass", ParticleKind::Dust},
        {"plain", ParticleKind::Dust},
    };
    // The lookup result is dereferenced at once, so a name in the table must be one that
    // find_material knows.
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(shot_effects::spray_of(*find_material(name)), kind) << name;
}

// Plays its own scene in place of the empty one: a marker with an image, a Tick child and a
// HeadShot label that starts inactive. The plain hit lasts 0.25 s and the kill 0.5 s, so a mix-up
// of the two times shows in the fade.
class HitMarkerTest : public ShotEffectsTest {
  protected:
    void SetUp() override {
        play({{"objects",
               {{{"name", "Marker"},
                 {"image", {{"color", "#ffffff"}}},
                 {"components",
                  {{{"type", "HitMarker"},
                    {"seconds", 0.25},
                    {"kill_seconds", 0.5},
                    {"head_shot_mark", "Marker/HeadShot"}}}},
                 {"children",
                  {{{"name", "Tick"}, {"image", {{"color", "#ffffff"}}}},
                   {{"name", "HeadShot"},
                    {"active", false},
                    {"text", {{"text", "HEADSHOT"}}}}}}}}}});
        // The tick is authored white. One frame lets the marker hide it before a test looks.
        frames(1);
    }
    HitMarker& marker() { return *engine->find_path("Marker")->get_component<HitMarker>(); }
    const UiImage& tick() { return *engine->find_path("Marker/Tick")->image(); }
    GameObject& head_shot() { return *engine->find_path("Marker/HeadShot"); }
};

TEST_F(HitMarkerTest, EachFormHasItsColourSizeAndLife) {
    EXPECT_EQ(tick().color.a, 0.0f) << "invisible until a hit";
    // The mark must fade in real time. If it followed the slowed clock, six frames would count as
    // 0.01 s and a plain hit would still be at 0.96 instead of 0.6.
    engine->clock().set_time_scale(0.1f);  // the slow motion of a last kill
    struct Case {
        ShotReport report;
        HitMarkForm form;
        // A pointer to member, so a row names the marker's colour field and the test reads its
        // current value, not a copied constant.
        Color HitMarker::*color;
        float life;
        bool head_shot_shown;
    };
    // The rows differ in the last two numbers of the report: the third turns a hit into a kill,
    // and the fourth turns the kill into a head shot.
    const Case cases[] = {
        {{1, 1, 0, 0}, HitMarkForm::Hit, &HitMarker::hit_color, 0.25f, false},
        {{1, 1, 1, 0}, HitMarkForm::Kill, &HitMarker::kill_color, 0.5f, false},
        {{1, 1, 1, 1}, HitMarkForm::HeadShot, &HitMarker::head_shot_color, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        ASSERT_EQ(hit_mark_form(c.report), c.form);
        marker().show(c.form);
        // No frame has run since show(), so colour, label and size have to be set by the call
        // itself.
        EXPECT_EQ(tick().color, marker().*c.color);
        EXPECT_EQ(head_shot().active_self(), c.head_shot_shown);
        const float scale = engine->find_path("Marker")->transform().local_scale().x;
        EXPECT_FLOAT_EQ(scale, c.form == HitMarkForm::Hit ? 1.0f : marker().kill_scale * 1.3f)
            << "a kill swells the mark, with a pop";
        frames(6);
        // Six frames are 0.1 s of a linear fade: 1 - 0.1 / 0.25 = 0.6 for a hit and 1 - 0.1 / 0.5
        // = 0.8 for a kill.
        EXPECT_NEAR(tick().color.a, 1.0f - 0.1f / c.life, 1e-3f);
        // Another 15 or 30 frames on top of the six, which carries the mark past its end.
        frames(static_cast<int>(c.life * 60.0f));
        EXPECT_EQ(tick().color.a, 0.0f);
        EXPECT_FALSE(head_shot().active_self());
        // The pop of 1.3 has settled by now, but a kill's mark stays at kill_scale rather than
        // going back to 1.
        EXPECT_FLOAT_EQ(engine->find_path("Marker")->transform().local_scale().x,
                        c.form == HitMarkForm::Hit ? 1.0f : marker().kill_scale);
    }
}

// Gunfire shows at every time of day: the tracer and the flash glow by themselves, and the flash
// throws a moment of light round the muzzle, as a blast does round its centre.
TEST_F(ShotEffectsTest, GunfireGlowsAndLightsItsSurroundingsForAMoment) {
    shot_effects::tracer(*engine, Vec3(0, 1, 0), Vec3(0, 1, 10), Color{1, 0.4f, 0.2f, 0.8f});
    shot_effects::muzzle_flash(*engine, Vec3(0, 1, 0));
    shot_effects::explosion(*engine, Vec3(0, 0, 10), 4.0f);
    for (const char* glowing : {"Tracer", "MuzzleFlash"}) {
        const auto* mesh = effects(glowing).at(0)->get_component<MeshRenderer>();
        EXPECT_GT(mesh->emission, 0.0f) << glowing;
    }
    EXPECT_EQ(effects("Tracer").at(0)->get_component<MeshRenderer>()->emission_color,
              (Color{1, 0.4f, 0.2f, 0.8f}))
        << "in its own colour";
    // The tracer adds no light, so there are two: the muzzle's first, then the blast's, in the
    // order of the calls above.
    const auto lights = effects("LightFlash");
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_NEAR(lights[0]->transform().position().z, 0.0f, 1e-4f) << "at the muzzle";
    EXPECT_GT(lights[1]->get_component<PointLight>()->range, 4.0f) << "past the blast's radius";
    frames(40);
    EXPECT_TRUE(effects("LightFlash").empty());
}

}  // namespace
}  // namespace vandor::testing
