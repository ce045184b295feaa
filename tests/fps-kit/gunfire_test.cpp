/*
 * Follows a shot from the trigger to what it leaves behind: hit points, coins, the hit marker,
 * particles and impact marks. The tests place enemies and walls along the z axis, load them with
 * the shop's guns, run a frame and then fire with shoot_with, which picks the gun by its index in
 * the loadout. The results are read straight after that one frame, so the distances, sizes and hit
 * points in each scene are chosen to fit the damage and range of the gun used.
 */
#include "fps-kit/gunfire.hpp"

#include <gtest/gtest.h>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_marker.hpp"
#include "platform/physics/rigidbody.hpp"
#include "weapon_fixture.hpp"

namespace vandor::testing {
namespace {

// An enemy standing at (x, 0, z): a body zone from the ground to 1.5 and a head zone round the
// eye's height (1.7), each taking hits as they come.
json enemy(const std::string& name, float x, float z, float hit_points = 100.0f) {
    // EnemyDamage sits on the root and the zones on its children, whose positions are relative to
    // it. The body box is centred at 0.75 and 1.5 high; the head sphere spans 1.5 to 1.9, so the
    // two meet without overlapping and a level shot at 1.7 strikes the head.
    return {{"name", name},
            {"transform", {{"position", {x, 0, z}}}},
            {"components", {{{"type", "EnemyDamage"}, {"hit_points", hit_points}}}},
            {"children",
             {{{"name", "Body"},
               {"transform", {{"position", {0, 0.75, 0}}}},
               {"components",
                {{{"type", "Collider"}, {"size", {0.8, 1.5, 0.6}}},
                 {{"type", "HitZone"}, {"zone", "Body"}}}}},
              {{"name", "Head"},
               {"transform", {{"position", {0, 1.7, 0}}}},
               {"components",
                {{{"type", "Collider"}, {"shape", "sphere"}, {"radius", 0.2}},
                 {{"type", "HitZone"}, {"zone", "Head"}},
                 {{"type", "AudioSource"}}}}}}}};
}

json wall(float z) {
    // Centred at 1.5 and 3 high, the wall stands on the ground; at 0.4 thick, its near face lies
    // at z - 0.2. It has a collider but no HitZone, so a hit on it counts as scenery.
    return {{"name", "Wall"},
            {"transform", {{"position", {0, 1.5, z}}}},
            {"components", {{{"type", "Collider"}, {"size", {6, 3, 0.4}}}}}};
}

class GunfireTest : public WeaponTest {
  protected:
    float hit_points(const std::string& name) { return component<EnemyDamage>(name).hit_points; }
    // The gun has to be in hand before the frame with the trigger runs, as that frame fires
    // whatever is equipped.
    void shoot_with(int gun) {
        hands().Equip(gun);
        frame_with_trigger(true, true);
    }
    std::size_t particles(ParticleKind kind) const { return engine->particles().count(kind); }
    std::size_t impact_marks() {
        std::size_t n = 0;
        // No holder counts as no marks. The name is compared because the holder keeps other
        // effects too, such as the Explosion of a rocket.
        if (GameObject* holder = engine->find_path("ShotEffects"))
            for (GameObject* o : holder->children()) n += o->name() == "ImpactMark";
        return n;
    }
};

TEST_F(GunfireTest, AShotReachesTheFirstThingOnItsLineWithinTheGunsRange) {
    // Both enemies stand on the same line, so Near covers Far until it is destroyed; 50 is inside
    // the pistol's range of 80 and 90 is outside it.
    play_loadout(shop_guns(), {enemy("Near", 0, 50), enemy("Far", 0, 90)});
    frames(1);
    shoot_with(0);
    EXPECT_EQ(hit_points("Near"), 80.0f) << "the pistol reaches 80 units";
    EXPECT_GT(particles(ParticleKind::Blood), 0u) << "the hit bleeds";
    EXPECT_EQ(particles(ParticleKind::Dust), 0u);
    EXPECT_EQ(particles(ParticleKind::Casing), 1u) << "and the pistol throws out its case";

    engine->destroy(at("Near"));
    frames(1);
    shoot_with(0);
    EXPECT_EQ(hit_points("Far"), 100.0f) << "90 units is out of the pistol's range";
    EXPECT_EQ(impact_marks(), 0u) << "a shot into the open leaves no mark";
    shoot_with(3);
    EXPECT_EQ(hit_points("Far"), 10.0f) << "the sniper rifle reaches 300";
    EXPECT_GT(at("Hud/HitMarker").image()->color.a, 0.9f) << "the hit marker lights up";
}

TEST_F(GunfireTest, AWallStopsTheShotAndKeepsAMark) {
    play_loadout(shop_guns(), {wall(5), enemy("Behind", 0, 10)});
    frames(1);
    shoot_with(3);
    EXPECT_EQ(hit_points("Behind"), 100.0f);
    ASSERT_EQ(impact_marks(), 1u);
    // The near face is at 5 - 0.2 = 4.8, and the mark sits 0.01 in front of it, towards the
    // shooter. The tolerance of 0.001 is tight enough to fail a mark placed on the face itself.
    EXPECT_NEAR(engine->find_path("ShotEffects/ImpactMark")->transform().position().z, 4.79f,
                1e-3f);
    EXPECT_EQ(at("Hud/HitMarker").image()->color.a, 0.0f) << "no hit marker for a wall";
    EXPECT_GT(particles(ParticleKind::Dust), 0u) << "a plain wall throws up dust";
    EXPECT_EQ(particles(ParticleKind::Blood), 0u);
}

TEST_F(GunfireTest, EveryPelletOfAShotgunBlastLands) {
    json shield = enemy("Shield", 0, 3, 200);
    // A plate 2 by 2 in front of the enemy, centred at the height of the head, catches pellets
    // that spread past the narrow zones. As a Body zone under the same root, it passes each hit to
    // the one EnemyDamage.
    shield["children"].push_back({{"name", "Plate"},
                                  {"transform", {{"position", {0, 1.7, -0.5}}}},
                                  {"components",
                                   {{{"type", "Collider"}, {"size", {2, 2, 0.2}}},
                                    {{"type", "HitZone"}, {"zone", "Body"}}}}});
    play_loadout(shop_guns(), json::array({shield}));
    frames(1);
    shoot_with(2);
    // Eight pellets of 12 take 96 and leave 104. With 200 hit points the enemy outlives the blast,
    // so no pellet is lost on a dead target.
    EXPECT_EQ(hit_points("Shield"), 200.0f - 8 * 12.0f);
}

TEST_F(GunfireTest, OnlyACloseHeadShotPaysTheBonusAndShowsItsMark) {
    struct Case {
        float z;
        int coins;
        HitMarkForm form;
    };
    // Both shots kill; only the distance differs. At 5 the head shot pays 50 coins, at 20 it pays
    // none and the marker shows a plain kill.
    for (const Case& c :
         {Case{5.0f, 50, HitMarkForm::HeadShot}, Case{20.0f, 0, HitMarkForm::Kill}}) {
        SCOPED_TRACE(c.z);
        // Coins are kept in the prefs, which outlive the scene, so each case starts again from 0.
        prefs->set_int("Coins", 0);
        play_loadout(shop_guns(), json::array({enemy("Target", 0, c.z, 80)}));
        frames(1);
        shoot_with(3);
        EXPECT_FALSE(component<EnemyDamage>("Target").alive());
        EXPECT_EQ(prefs->get_int("Coins"), c.coins);
        const HitMarker& marker = component<HitMarker>("Hud/HitMarker");
        EXPECT_EQ(marker.form(), c.form);
        Color shown = at("Hud/HitMarker").image()->color;
        // Only the hue matters here, so the marker's current opacity is overwritten before the
        // comparison.
        shown.a = 1.0f;
        EXPECT_EQ(shown,
                  c.form == HitMarkForm::HeadShot ? marker.head_shot_color : marker.kill_color);
    }
}

TEST_F(GunfireTest, ABlastKillsEveryEnemyInItsRadiusOnceAndThrowsTheBodies) {
    json crate = {
        {"name", "Crate"},
        {"transform", {{"position", {-2, 0.5, 10}}}},
        {"components", {{{"type", "Collider"}}, {{"type", "Rigidbody"}, {"use_gravity", false}}}}};
    // The blast goes off at Aimed, near x = 0. Beside and the crate are 2 units to either side of
    // it, Away is 12 units off and must stay unhurt. The crate has no gravity, so a sideways speed
    // can come only from the blast.
    play_loadout(shop_guns(),
                 {enemy("Aimed", 0, 10), enemy("Beside", 2, 10), enemy("Away", 12, 10), crate});
    frames(1);
    shoot_with(4);
    EXPECT_FALSE(component<EnemyDamage>("Aimed").alive());
    EXPECT_FALSE(component<EnemyDamage>("Beside").alive());
    // Each enemy takes one hit, whatever number of its zones the blast reaches.
    EXPECT_GT(hit_points("Aimed"), 100.0f - 150.0f - 1e-3f);
    EXPECT_EQ(hit_points("Away"), 100.0f);
    EXPECT_EQ(prefs->get_int("Coins"), 0) << "a blast pays no head-shot bonus";
    // The crate's speed is read after further frames have run. It stands at x = -2, so away from
    // the blast means a negative x.
    frames(2);
    EXPECT_LT(component<Rigidbody>("Crate").velocity.x, -0.1f) << "thrown away from the blast";
    EXPECT_TRUE(engine->find_path("ShotEffects/Explosion")) << "its smoke goes on rising";
    for (const ParticleKind kind : {ParticleKind::Fire, ParticleKind::Sparks, ParticleKind::Smoke})
        EXPECT_GT(particles(kind), 0u) << particle_look(kind).name;
    EXPECT_EQ(particles(ParticleKind::Casing), 0u) << "a rocket leaves no case";
}

}  // namespace
}  // namespace vandor::testing
