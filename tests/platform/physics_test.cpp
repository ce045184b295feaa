/*
 * Exercises the physics world through a running engine: tests place objects, advance frames and
 * then read transforms, contact messages or query results. Transforms changed by code reach the
 * world at a frame's step, so moves are followed by frames(1) before a query, while newly made
 * colliders and objects switched on or off are expected to count at once. The fixtures build on
 * each other, from plain bodies to walking characters to characters carrying hit zones. Contacts
 * are gathered in one list shared by all loggers.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor::testing {
namespace {

// Filled by every ContactLog in the order the messages arrive and emptied by the fixture's
// constructor, so no test sees another's contacts.
std::vector<std::string> contacts;

// Writes the hearer's name first and the other object's second, which shows who was told and not
// just that a touch happened.
class ContactLog : public Component {
  protected:
    void on_trigger_enter(GameObject& other) override {
        contacts.push_back(game_object().name() + " trigger " + other.name());
    }
    void on_collision_enter(const Collision& c) override {
        contacts.push_back(game_object().name() + " collision " + c.other.name());
    }
};

class PhysicsTest : public EngineTest {
  protected:
    PhysicsTest() {
        TypeRegistry::global().component<ContactLog>("PhysicsContactLog");
        contacts.clear();
    }

    // The scale is the box's full size, centred on the position: a box at z = 5 with depth 1 has
    // its near face at 4.5.
    GameObject& box(const char* name, const Vec3& position, const Vec3& scale) {
        GameObject& o = engine->create_object(name);
        o.transform().set_position(position);
        o.transform().set_local_scale(scale);
        o.add_component<Collider>();
        return o;
    }
    // One unit thick and centred at -0.5, so its top lies at y = 0 and heights in the tests read
    // as heights above ground.
    GameObject& ground() { return box("Ground", Vec3(0, -0.5f, 0), Vec3(50, 1, 50)); }
    // The sphere has a radius of 0.5, so a ball at rest on the ground has its centre at y = 0.5.
    GameObject& ball(const char* name, const Vec3& position) {
        GameObject& o = engine->create_object(name);
        o.transform().set_position(position);
        o.add_component<Collider>().shape = ColliderShape::Sphere;
        o.add_component<Rigidbody>();
        return o;
    }
    void frames_at(float scale, int n) {
        engine->clock().set_time_scale(scale);
        frames(n);
    }
};

TEST_F(PhysicsTest, StepsFollowGameTimeFrozenAtZeroATenthAsFastAtOneTenth) {
    GameObject& falling = ball("Ball", Vec3(0, 100, 0));
    frames_at(0.0f, 30);
    EXPECT_EQ(engine->physics().steps(), 0u);
    EXPECT_FLOAT_EQ(falling.transform().position().y, 100.0f);

    // Sixty frames at a tenth of the speed hold 6 frames of game time, hence 6 steps: slow motion
    // takes fewer steps, not shorter ones.
    frames_at(0.1f, 60);
    EXPECT_EQ(engine->physics().steps(), 6u);
    const float slow_drop = 100.0f - falling.transform().position().y;

    // A second ball given 6 steps at full speed must drop exactly as far as the first did in its
    // 6, whatever the time scale was.
    GameObject& twin = ball("Twin", Vec3(10, 100, 0));
    const auto before = engine->physics().steps();
    frames_at(1.0f, 6);
    EXPECT_EQ(engine->physics().steps() - before, 6u);
    EXPECT_NEAR(100.0f - twin.transform().position().y, slow_drop, 1e-4f);
    EXPECT_GT(slow_drop, 0.0f);
}

TEST_F(PhysicsTest, ABodyFallsLandsOnTheGroundAndBothHearTheTouchOnce) {
    ground().add_component<ContactLog>();
    GameObject& falling = ball("Ball", Vec3(0, 3, 0));
    falling.add_component<ContactLog>();
    // Long enough to fall and then lie still for a while, so that a message repeated while resting
    // would show up in the contacts.
    frames(180);
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(falling.get_component<Rigidbody>()->velocity.y, 0.0f, 0.05f);
    EXPECT_EQ(contacts,
              (std::vector<std::string>{"Ball collision Ground", "Ground collision Ball"}));
}

TEST_F(PhysicsTest, KinematicAndFrozenBodiesStayWhereCodePutsThem) {
    ground();
    GameObject& held = ball("Held", Vec3(0, 5, 0));
    held.get_component<Rigidbody>()->is_kinematic = true;
    GameObject& weightless = ball("Weightless", Vec3(3, 5, 0));
    weightless.get_component<Rigidbody>()->use_gravity = false;
    GameObject& falling = ball("Falling", Vec3(6, 5, 0));
    frames(30);
    EXPECT_FLOAT_EQ(held.transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(weightless.transform().position().y, 5.0f);
    EXPECT_LT(falling.transform().position().y, 4.0f);

    // Made kinematic in mid-fall, it stops at once.
    falling.get_component<Rigidbody>()->is_kinematic = true;
    // The flag takes effect within this frame, so the height to hold is read after it.
    frames(1);
    const float stopped = falling.transform().position().y;
    frames(30);
    EXPECT_FLOAT_EQ(falling.transform().position().y, stopped);
}

TEST_F(PhysicsTest, ATriggerHearsWhatEntersButStopsNothing) {
    ground();
    // The gate spans y = 1.5 to 2.5, right in the path of the ball falling from 5.
    GameObject& gate = box("Gate", Vec3(0, 2, 0), Vec3(2, 1, 2));
    gate.get_component<Collider>()->is_trigger = true;
    gate.add_component<ContactLog>();
    GameObject& falling = ball("Ball", Vec3(0, 5, 0));
    frames(120);
    // Neither the ball nor the ground carries a log, so the landing leaves no entry; one entry
    // means one message for the whole passage through the gate.
    EXPECT_EQ(contacts, (std::vector<std::string>{"Gate trigger Ball"}));
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, RaysMeetTheNearestSolidSkipTriggersAndTheIgnoredSubtree) {
    GameObject& near_wall = box("Near", Vec3(0, 0, 5), Vec3(2, 2, 1));
    box("Far", Vec3(0, 0, 10), Vec3(2, 2, 1));
    GameObject& fog = box("Fog", Vec3(0, 0, 2), Vec3(2, 2, 1));
    fog.get_component<Collider>()->is_trigger = true;

    // No frame has run yet, so colliders must be open to queries as soon as they are made. The fog
    // is nearer, at z = 1.5, but is skipped, since triggers are left out unless the filter asks
    // for them.
    const auto hit = engine->physics().raycast(Vec3(0), Vec3(0, 0, 1), 50.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &near_wall);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    const auto with_triggers = engine->physics().raycast(
        Vec3(0), Vec3(0, 0, 1), 50.0f, {physics_layer::kSolid | physics_layer::kTrigger});
    ASSERT_TRUE(with_triggers);
    EXPECT_EQ(with_triggers->object, &fog);

    const auto past = engine->physics().raycast(Vec3(0), Vec3(0, 0, 1), 50.0f,
                                                {physics_layer::kSolid, &near_wall});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->object->name(), "Far");
    // The nearest solid face is at 4.5, just beyond a ray 4 long.
    EXPECT_FALSE(engine->physics().raycast(Vec3(0), Vec3(0, 0, 1), 4.0f));
}

TEST_F(PhysicsTest, AnObjectMovedByCodeIsMetWhereItStoodAtTheFramesStep) {
    GameObject& target = box("Target", Vec3(0, 0, 5), Vec3(1));
    ASSERT_TRUE(engine->physics().raycast(Vec3(0), Vec3(0, 0, 1), 50.0f));
    frames(1);
    target.transform().set_position(Vec3(20, 0, 5));
    // Moved but not yet stepped: queries still see the old place until the next frame.
    EXPECT_TRUE(engine->physics().raycast(Vec3(0), Vec3(0, 0, 1), 50.0f));
    frames(1);
    EXPECT_FALSE(engine->physics().raycast(Vec3(0), Vec3(0, 0, 1), 50.0f));
    EXPECT_TRUE(engine->physics().raycast(Vec3(20, 0, 0), Vec3(0, 0, 1), 50.0f));

    // Switched off it is gone at once, and back at once when switched on.
    target.set_active(false);
    EXPECT_FALSE(engine->physics().raycast(Vec3(20, 0, 0), Vec3(0, 0, 1), 50.0f));
    target.set_active(true);
    EXPECT_TRUE(engine->physics().raycast(Vec3(20, 0, 0), Vec3(0, 0, 1), 50.0f));
}

// A collider below an object that code moves (a hit zone on an enemy) is met where the parent
// took it, at the next frame's step, and where a new parent holds it.
TEST_F(PhysicsTest, AColliderFollowsTheParentsThatCodeMoves) {
    GameObject& body = engine->create_object("Body");
    GameObject& zone = box("Zone", Vec3(0, 0, 5), Vec3(1));
    zone.set_parent(&body);
    const auto meets = [&](const Vec3& from) {
        const auto hit = engine->physics().raycast(from, Vec3(0, 0, 1), 50.0f);
        return hit && hit->object == &zone;
    };
    ASSERT_TRUE(meets(Vec3(0)));
    frames(1);
    body.transform().set_position(Vec3(20, 0, 0));
    frames(1);
    EXPECT_FALSE(meets(Vec3(0)));
    EXPECT_TRUE(meets(Vec3(20, 0, 0)));

    // Half a turn takes the zone's local (0, 0, 5) to world (20, 0, -5). A ray along +z from z = 0
    // now has it behind, so the second one starts at z = -10.
    body.transform().set_euler_angles(Vec3(0, 180, 0));  // the zone swings to z = -5
    frames(1);
    EXPECT_FALSE(meets(Vec3(20, 0, 0)));
    EXPECT_TRUE(meets(Vec3(20, 0, -10)));

    GameObject& carrier = engine->create_object("Carrier");
    carrier.transform().set_position(Vec3(-20, 0, 0));
    // Passing false keeps the local place: (0, 0, 5) under the carrier at x = -20 becomes (-20, 0,
    // 5). Had the world place been kept, the zone would have stayed where the body held it.
    zone.set_parent(&carrier, false);
    frames(1);
    EXPECT_FALSE(meets(Vec3(20, 0, -10)));
    EXPECT_TRUE(meets(Vec3(-20, 0, 0)));
}

TEST_F(PhysicsTest, OverlapSphereNamesEachObjectInReachOnce) {
    GameObject& a = box("A", Vec3(2, 0, 0), Vec3(1));
    GameObject& b = ball("B", Vec3(0, 0, 3));
    b.get_component<Rigidbody>()->use_gravity = false;
    box("Out", Vec3(10, 0, 0), Vec3(1));
    // The nearest points lie at 1.5 for A, 2.5 for B and 9.5 for Out, so a reach of 3 finds the
    // first two.
    auto found = engine->physics().overlap_sphere(Vec3(0), 3.0f);
    // The order of the result is not part of the promise, so both lists are sorted by address
    // before they are compared.
    std::sort(found.begin(), found.end());
    std::vector<GameObject*> expected{&a, &b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST_F(PhysicsTest, JointsHoldALimbToItsBodyWhileBothFall) {
    ground();
    GameObject& torso = ball("Torso", Vec3(0, 3, 0));
    GameObject& arm = ball("Arm", Vec3(1, 3, 0));
    auto& joint = arm.add_component<Joint>();
    joint.connected_body = torso.get_component<Rigidbody>();
    // The anchor is in the arm's own space: half a unit back from x = 1 is x = 0.5, midway between
    // the two bodies.
    joint.anchor = Vec3(-0.5f, 0, 0);
    frames(240);
    EXPECT_NEAR(glm::distance(torso.transform().position(), arm.transform().position()), 1.0f,
                0.1f);
    // The distance alone would also hold if nothing moved; this shows that the arm really came
    // down from 3.
    EXPECT_LT(arm.transform().position().y, 1.2f);
}

TEST_F(PhysicsTest, AJointFormsAndBreaksWithEitherOfItsBodies) {
    GameObject& torso = ball("Torso", Vec3(0, 3, 0));
    GameObject& arm = ball("Arm", Vec3(1, 3, 0));
    auto& torso_shape = *torso.get_component<Collider>();
    // Without an enabled collider the torso has no body in the world, so the joint has nothing to
    // attach to at first.
    torso_shape.set_enabled(false);
    auto& joint = arm.add_component<Joint>();
    joint.connected_body = torso.get_component<Rigidbody>();
    frames(1);
    EXPECT_EQ(engine->physics().joint_count(), 0u) << "the torso is not in the world yet";
    torso_shape.set_enabled(true);
    frames(1);
    EXPECT_EQ(engine->physics().joint_count(), 1u) << "formed when the torso came in";
    arm.get_component<Collider>()->set_enabled(false);
    frames(1);
    EXPECT_EQ(engine->physics().joint_count(), 0u) << "broken with the arm's body";
    // The joint component outlives the break and forms again by itself once both bodies are back.
    arm.get_component<Collider>()->set_enabled(true);
    frames(1);
    EXPECT_EQ(engine->physics().joint_count(), 1u);
    // Destroying the joint component leaves both bodies in the world, as the body count below
    // shows.
    engine->destroy(joint);
    frames(2);
    EXPECT_EQ(engine->physics().joint_count(), 0u) << "gone with the joint";
    EXPECT_EQ(engine->physics().body_count(), 2u);
}

class CharacterTest : public PhysicsTest {
  protected:
    GameObject& walker(const Vec3& position) {
        GameObject& o = engine->create_object("Walker");
        o.transform().set_position(position);
        o.add_component<CharacterController>();
        return o;
    }
    CharacterController& controller(GameObject& o) {
        return *o.get_component<CharacterController>();
    }
    // Walks `step` per frame for `n` frames with a little gravity.
    void walk(GameObject& o, const Vec3& step, int n) {
        for (int i = 0; i < n; ++i) {
            // The move is handed over before the frame that carries it out. The small downward
            // part presses the walker onto the ground, so it follows steps down, falls off edges
            // and can report being grounded.
            controller(o).move(step + Vec3(0, -0.05f, 0));
            frames(1);
        }
    }
};

TEST_F(CharacterTest, WalksStopsAtAWallAndSlidesAlongIt) {
    ground();
    box("Wall", Vec3(0, 1, 3), Vec3(10, 2, 1));
    GameObject& w = walker(Vec3(0, 0.92f, 0));
    walk(w, Vec3(0, 0, 0.1f), 60);
    // The wall's near face is at 3 - 0.5 = 2.5 and the walker's radius is 0.4, so it stops at 2.1
    // although 60 moves of 0.1 would have taken it to 6.
    EXPECT_NEAR(w.transform().position().z, 2.5f - 0.4f, 0.05f);
    EXPECT_TRUE(controller(w).grounded());

    // The push into the wall is lost but the sideways part is kept whole: 30 moves of 0.1 still
    // give 3 units along x.
    walk(w, Vec3(0.1f, 0, 0.1f), 30);
    EXPECT_NEAR(w.transform().position().x, 3.0f, 0.1f);
    EXPECT_LT(w.transform().position().z, 2.11f);
}

TEST_F(CharacterTest, ClimbsAStepButNotAWallAndFallsOffALedge) {
    ground();
    box("Kerb", Vec3(0, 0.1f, 3), Vec3(4, 0.2f, 2));
    box("Ledge", Vec3(5, 1.5f, 0), Vec3(2, 3, 40));
    GameObject& w = walker(Vec3(0, 0.92f, 0));
    walk(w, Vec3(0, 0, 0.1f), 40);
    EXPECT_GT(w.transform().position().z, 3.0f);
    // The standing height of 0.92 plus the kerb's 0.2.
    EXPECT_NEAR(w.transform().position().y, 1.12f, 0.05f);

    GameObject& climber = walker(Vec3(2, 0.92f, 0));
    walk(climber, Vec3(0.1f, 0, 0), 40);
    // The ledge's side is at x = 4, so a walker of radius 0.4 is held near 3.6.
    EXPECT_LT(climber.transform().position().x, 3.7f);

    // Starts on top of the ledge, at 3 + 0.92, and walks over its edge at x = 6.
    GameObject& jumper = walker(Vec3(5, 3.92f, 0));
    walk(jumper, Vec3(0.1f, 0, 0), 30);
    EXPECT_GT(jumper.transform().position().x, 6.4f);
    // Having its centre below the ledge's top means it dropped by more than its standing height.
    EXPECT_LT(jumper.transform().position().y, 3.0f);
}

TEST_F(CharacterTest, ASolidCharacterIsMetByRaysAndTriggers) {
    GameObject& gate = box("Gate", Vec3(0, 1, 3), Vec3(2, 2, 1));
    gate.get_component<Collider>()->is_trigger = true;
    gate.add_component<ContactLog>();
    GameObject& w = walker(Vec3(0, 1, 0));
    const auto hit = engine->physics().raycast(Vec3(0, 1, -5), Vec3(0, 0, 1), 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &w);
    // Moves without the downward part, as there is no ground here. Forty moves of 0.1 end at z =
    // 4, beyond the gate's far side at 3.5, so the walker passed right through and was still
    // reported once.
    for (int i = 0; i < 40; ++i) {
        controller(w).move(Vec3(0, 0, 0.1f));
        frames(1);
    }
    EXPECT_EQ(contacts, (std::vector<std::string>{"Gate trigger Walker"}));
}

// An enemy's hit zones: still colliders under a (non-solid) character, each met as itself by
// rays, sweeps, overlaps and falling bodies, wherever the character and its limbs are taken.
class CarriedZonesTest : public CharacterTest {
  protected:
    // The members below are made before this body runs. Parenting with false reads their positions
    // as local ones, which puts the torso at (0, 1, 0), the head at (0, 1.8, 0), the shoulder at
    // (0.6, 1.5, 0) and the arm at (0.6, 1, 0).
    CarriedZonesTest() {
        // A solid character would be met itself, ahead of the zones it carries.
        controller(soldier).solid = false;
        torso.set_parent(&soldier, false);
        head.set_parent(&soldier, false);
        shoulder.set_parent(&soldier, false);
        shoulder.transform().set_local_position(Vec3(0.6f, 0.5f, 0));
        arm.set_parent(&shoulder, false);
        arm.transform().set_local_position(Vec3(0, -0.5f, 0));
        frames(1);
    }
    // What a ray along +z from `from` meets first, or null.
    GameObject* met(const Vec3& from, const QueryFilter& filter = {}) {
        const auto hit = engine->physics().raycast(from, Vec3(0, 0, 1), 50.0f, filter);
        return hit ? hit->object : nullptr;
    }

    // Order matters, as members are initialised in the order declared. The engine owns the
    // objects; these are only references, and using one after its object is destroyed is not
    // allowed.
    GameObject& soldier = walker(Vec3(0, 1, 0));
    GameObject& torso = box("Torso", Vec3(0), Vec3(0.8f, 1.0f, 0.4f));
    GameObject& head = box("Head", Vec3(0, 0.8f, 0), Vec3(0.3f));
    GameObject& shoulder = engine->create_object("Shoulder");
    GameObject& arm = box("Arm", Vec3(0), Vec3(0.2f, 0.8f, 0.2f));
};

TEST_F(CarriedZonesTest, EachZoneIsMetAsItselfWhereItNowStands) {
    EXPECT_EQ(met(Vec3(0, 1, -5)), &torso);
    EXPECT_EQ(met(Vec3(0, 1.8f, -5)), &head);
    EXPECT_EQ(met(Vec3(0.6f, 1.1f, -5)), &arm);
    // The arm reaches from y = 0.6 to 1.4, so this ray passes over it, and the shoulder has no
    // collider to meet.
    EXPECT_EQ(met(Vec3(0.6f, 1.9f, -5)), nullptr) << "above the arm's shoulder";

    // Walked 10 units along x, turned a quarter, the arm held out: met where they now stand.
    soldier.transform().set_position(Vec3(10, 1, 0));
    soldier.transform().set_euler_angles(Vec3(0, 90, 0));
    // Turning the shoulder swings the arm's offset from (0, -0.5, 0) to (0.5, 0, 0). With the
    // soldier's quarter turn the arm ends up at (10, 1.5, -1.1), which tests a chain of two turned
    // parents.
    shoulder.transform().set_local_euler_angles(Vec3(0, 0, 90));
    frames(1);
    EXPECT_EQ(met(Vec3(0, 1, -5)), nullptr);
    EXPECT_EQ(met(Vec3(10, 1, -5)), &torso);
    EXPECT_EQ(met(Vec3(10, 1.8f, -5)), &head);
    // A height of 1.55 fits between the torso's top at 1.5 and the head's underside at 1.65, so
    // the arm is the one zone in the way.
    EXPECT_EQ(met(Vec3(10, 1.55f, -5)), &arm) << "held out from the shoulder, now towards -z";

    // The shooter's own zones, or one zone, let the ray through.
    box("Wall", Vec3(10, 1, 5), Vec3(4, 4, 1));
    frames(1);
    // Naming the soldier ignores everything under it, and the ray goes on to the wall.
    EXPECT_EQ(met(Vec3(10, 1, -5), {physics_layer::kSolid, &soldier})->name(), "Wall");
    EXPECT_EQ(met(Vec3(10, 1.8f, -5), {physics_layer::kSolid, &head})->name(), "Wall");
    // Naming a single zone leaves its siblings in place.
    EXPECT_EQ(met(Vec3(10, 1, -5), {physics_layer::kSolid, &head}), &torso);

    const auto swept =
        engine->physics().sweep_capsule(0.3f, 0.5f, Vec3(5, 1.8f, 0), Vec3(15, 1.8f, 0));
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->object, &head);
    // The sphere reaches down to y = 1.55 and so stays just clear of the torso's top at 1.5.
    auto found = engine->physics().overlap_sphere(Vec3(10, 1.8f, 0), 0.25f);
    EXPECT_EQ(found, std::vector<GameObject*>{&head});
    // The larger sphere would also touch the torso, which the filter leaves out; the wall, from z
    // = 4.5, is out of reach.
    found =
        engine->physics().overlap_sphere(Vec3(10, 1.5f, 0), 1.2f, {physics_layer::kSolid, &torso});
    std::sort(found.begin(), found.end());
    std::vector<GameObject*> expected{&head, &arm};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST_F(CarriedZonesTest, AZoneTakenAwayOrLeftByItsCharacterStaysRight) {
    GameObject& ball = engine->create_object("Ball");
    ball.transform().set_position(Vec3(0, 3, 0));
    ball.add_component<Collider>().shape = ColliderShape::Sphere;
    ball.transform().set_local_scale(Vec3(0.3f));
    ball.add_component<Rigidbody>();
    ball.add_component<ContactLog>();
    frames(40);
    // The zone itself is named, not the walker that carries it.
    EXPECT_EQ(contacts, (std::vector<std::string>{"Ball collision Head"}));

    // The head handed to a stand ten units away goes with it; the soldier moves on without it.
    GameObject& stand = engine->create_object("Stand");
    stand.transform().set_position(Vec3(-10, 0, 0));
    // The head keeps its local (0, 0.8, 0) and so stands at (-10, 0.8, 0) from the next frame on.
    head.set_parent(&stand, false);
    soldier.transform().set_position(Vec3(10, 1, 0));
    frames(1);
    EXPECT_EQ(met(Vec3(-10, 0.8f, -5)), &head);
    EXPECT_EQ(met(Vec3(10, 1, -5)), &torso);

    arm.set_active(false);
    frames(1);
    EXPECT_EQ(met(Vec3(10.6f, 1, -5)), nullptr) << "the arm switched off";
    arm.set_active(true);
    controller(soldier).set_enabled(false);
    frames(1);
    EXPECT_EQ(met(Vec3(10.6f, 1, -5)), &arm) << "back, under a character no longer on";
    // With the controller off, the zones must still follow the soldier's transform.
    soldier.transform().set_position(Vec3(20, 1, 0));
    frames(1);
    EXPECT_EQ(met(Vec3(20, 1, -5)), &torso);
    EXPECT_EQ(met(Vec3(20.6f, 1, -5)), &arm);

    // Takes the torso and arm along as children, while the head, now under the stand, stays.
    engine->destroy(soldier);
    frames(1);
    EXPECT_EQ(met(Vec3(20, 1, -5)), nullptr);
    EXPECT_EQ(met(Vec3(-10, 0.8f, -5)), &head);
}

}  // namespace
}  // namespace vandor::testing
