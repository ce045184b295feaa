#include <gtest/gtest.h>

#include <optional>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "enemy_arena.hpp"
#include "fps-kit/hit_zone.hpp"
#include "fps-kit/ragdoll.hpp"
#include "platform/physics/rigidbody.hpp"

namespace vandor::testing {
namespace {

class RagdollTest : public EnemyArenaTest {
  protected:
    Ragdoll& ragdoll() { return component<Ragdoll>("Enemy"); }
    // A rifle shot from the front (the enemy faces -Z) at its chest, fatal.
    void shoot_chest(float impulse) {
        Hit hit;
        hit.damage = 1000.0f;
        hit.distance = 10.0f;
        hit.by_player = true;
        hit.point = at("Enemy/Body/Chest").transform().position() + Vec3(0, 0, -0.14f);
        hit.impulse = Vec3(0, 0, impulse);
        component<HitZone>("Enemy/Body/Chest").take_hit(hit);
    }
};

// The six limbs take over in the pose of the body's parts, as the enemy stands turned and
// placed, and the shot's push throws the chest backwards.
TEST_F(RagdollTest, ItTakesOverInTheBodysPoseWithTheShotsPush) {
    play(arena({ragdoll_enemy_at(2, 5, 150)}));
    run_game_seconds(0.5);
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    std::vector<Pose> parts;
    for (const ObjectRef& part : ragdoll().poses)
        parts.push_back({part->transform().position(), part->transform().rotation()});
    shoot_chest(60.0f);
    ASSERT_TRUE(ragdoll().active());
    EXPECT_FALSE(at("Enemy/Body").active_self());
    ASSERT_EQ(ragdoll().bodies.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(ragdoll().bodies[i]->name());
        const Transform& limb = ragdoll().bodies[i]->transform();
        EXPECT_TRUE(ragdoll().bodies[i]->active_in_hierarchy());
        EXPECT_LT(glm::distance(limb.position(), parts[i].position), 1e-4f);
        EXPECT_GT(std::abs(glm::dot(limb.rotation(), parts[i].rotation)), 0.9999f);
    }
    const float chest_z = at("Enemy/Limbs/Chest").transform().position().z;
    run_game_seconds(0.2);
    EXPECT_GT(at("Enemy/Limbs/Chest").transform().position().z, chest_z + 0.2f);
}

// Falling, the ragdoll comes to rest on the ground, its limbs still joined.
TEST_F(RagdollTest, ItSettlesOnTheGround) {
    play(arena({ragdoll_enemy_at(0, 0, 0)}));
    run_game_seconds(0.5);
    shoot_chest(30.0f);
    run_game_seconds(6.0);
    const Vec3 chest = at("Enemy/Limbs/Chest").transform().position();
    for (const ObjectRef& limb : ragdoll().bodies) {
        SCOPED_TRACE(limb->name());
        const Vec3 p = limb->transform().position();
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 0.5f);
        EXPECT_LT(glm::distance(p, chest), 1.3f);
        const auto& body = *limb->get_component<Rigidbody>();
        EXPECT_LT(glm::length(body.velocity), 0.2f);
    }
}

// A dying enemy does not stay standing balanced on its feet: whatever pushed it, it tips over at
// once, the way the push goes (backwards from where it faced when nothing pushed it), and lies
// on the ground within a second.
TEST_F(RagdollTest, ItFallsTheMomentTheEnemyDies) {
    struct Case {
        const char* name;
        std::optional<Vec3> impulse;
        Vec3 fall;  // where the chest goes, on the ground
    };
    // The enemy faces +Z.
    const Case cases[] = {
        {"killed without a shot", std::nullopt, Vec3(0, 0, -1)},
        {"a pistol shot in the back", Vec3(0, 0, 2), Vec3(0, 0, 1)},
        {"a pistol shot from its left", Vec3(2, 0, 0), Vec3(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(arena({ragdoll_enemy_at(0, 0, 0)}));
        run_game_seconds(0.5);
        const Vec3 standing = at("Enemy/Limbs/Chest").transform().position();
        if (c.impulse) {
            Hit hit;
            hit.damage = 1000.0f;
            hit.by_player = true;
            hit.point = at("Enemy/Body/Chest").transform().position();
            hit.impulse = *c.impulse;
            component<HitZone>("Enemy/Body/Chest").take_hit(hit);
        } else {
            component<EnemyDamage>("Enemy").take_damage(1000.0f);
        }
        ASSERT_TRUE(ragdoll().active());
        run_game_seconds(0.25);
        const Vec3 tipping = at("Enemy/Limbs/Chest").transform().up();
        EXPECT_LT(tipping.y, std::cos(glm::radians(15.0f)));
        EXPECT_GT(glm::dot(Vec3(tipping.x, 0, tipping.z), c.fall), 0.0f);
        run_game_seconds(0.75);
        const Vec3 lying = at("Enemy/Limbs/Chest").transform().position();
        EXPECT_LT(lying.y, 0.5f);
        EXPECT_GT(glm::dot(lying - standing, c.fall), 0.3f);
    }
}

}  // namespace
}  // namespace vandor::testing
