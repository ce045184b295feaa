/*
 * Checks how a weapon's body is held still when its trigger meets an object tagged "Ground". One
 * test reports contacts by hand and compares the body's kinematic flag, one lets the physics world
 * drop the weapon, and one leaves the body out and expects a logged message.
 */
#include "mission/weapon_checker.hpp"

#include "behaviour_fixture.hpp"
#include "platform/physics/rigidbody.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

json weapon_scene(bool checker_enabled, bool kinematic, bool with_body = true) {
    // The nested braces build an array holding one object, so the body can be appended as a second
    // component.
    json components = {{{"type", "weaponChecker"}, {"enabled", checker_enabled}}};
    if (with_body) components.push_back({{"type", "Rigidbody"}, {"is_kinematic", kinematic}});
    return {{"objects",
             {{{"name", "Rifle"}, {"components", components}},
              {{"name", "Floor"}, {"tag", "Ground"}},
              {{"name", "Wall"}, {"tag", "Wall"}}}}};
}

class WeaponCheckerTest : public BehaviourTest {};

TEST_F(WeaponCheckerTest, TouchingTheGroundMakesTheBodyKinematicWhileEnabled) {
    struct Case {
        const char* name;
        bool enabled;
        bool kinematic_before;
        const char* touched;
        ContactKind kind;
        bool kinematic_after;
    };
    // A ground trigger leaves the kinematic flag equal to the component's enabled state. That is
    // why the disabled case starts at true and ends at false: the callback still runs and releases
    // the body. The last two cases must leave the flag as it was.
    const Case cases[] = {
        {"lands on the ground", true, false, "Floor", ContactKind::Trigger, true},
        {"disabled, still told of the ground", false, true, "Floor", ContactKind::Trigger, false},
        {"another tag", true, false, "Wall", ContactKind::Trigger, false},
        {"a solid collision is not the trigger", true, false, "Floor", ContactKind::Collision,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(weapon_scene(c.enabled, c.kinematic_before));
        frames(1);
        engine->report_contact(at(c.touched), at("Rifle"), c.kind);
        EXPECT_EQ(component<Rigidbody>("Rifle").is_kinematic, c.kinematic_after);
    }
}

// Dropped from above the ground, the weapon falls until its trigger meets the ground and then
// stays there, kept from falling through it.
TEST_F(WeaponCheckerTest, ADroppedWeaponStopsWhereItMeetsTheGround) {
    // The trigger is 0.2 high, so it first touches the ground with its centre 0.1 above it.
    // Contact is noticed in steps, so the weapon may sink a little further, and the test accepts
    // heights within 0.2 of zero.
    const json trigger = {{"type", "Collider"}, {"size", {0.8, 0.2, 0.2}}, {"is_trigger", true}};
    play({{"objects",
           {{{"name", "Rifle"},
             {"transform", {{"position", {0, 3, 0}}}},
             {"components", {trigger, {{"type", "Rigidbody"}}, {{"type", "weaponChecker"}}}}},
            {{"name", "Floor"},
             {"tag", "Ground"},
             {"transform", {{"position", {0, -0.5, 0}}, {"scale", {20, 1, 20}}}},
             {"components", {{{"type", "Collider"}}}}}}}});
    frames(120);
    EXPECT_TRUE(component<Rigidbody>("Rifle").is_kinematic);
    const float landed = at("Rifle").transform().position().y;
    EXPECT_GT(landed, -0.2f);
    EXPECT_LT(landed, 0.2f);
    // More frames after landing tell a held weapon from one that is still sinking slowly.
    frames(60);
    EXPECT_FLOAT_EQ(at("Rifle").transform().position().y, landed);
}

TEST_F(WeaponCheckerTest, AWeaponWithoutABodyIsReported) {
    play(weapon_scene(true, false, false));
    frames(1);
    engine->report_contact(at("Rifle"), at("Floor"), ContactKind::Trigger);
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Rifle\", component weaponChecker: the object has "
               "no Rigidbody to hold still"));
}

}  // namespace
}  // namespace vandor::testing
