#include <gtest/gtest.h>

#include <cmath>

#include "mission/objective_trigger.hpp"
#include "mission_fixture.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact.hpp"

namespace vandor::testing {
namespace {

class ObjectiveTriggerTest : public MissionTest {
  protected:
    // Level 3 (no scripted beats) of mode 2 with three Secure objectives, the mechanism started,
    // and a zone 4 units ahead of the player, which walks on its own character controller.
    void SetUp() override {
        const json secure = objective("Secure");
        play(level_table({{3, level({secure, secure, secure})}}), 3, Mode::Second);
        sequencer().InitObjectiveMech();
        at("Player").add_component<CharacterController>();
        GameObject& zone = engine->create_object("Zone");
        zone.transform().set_position(at("Player").transform().position() + Vec3(0, 0, 4));
        Collider& sensor = zone.add_component<Collider>();
        sensor.size = Vec3(2.0f);
        sensor.is_trigger = true;
        zone.add_component<ObjectiveTrigger>().message = "Dock secured";
        frames(2);
    }

    GameObject& zone() { return at("Zone"); }
    // Walks the player along Z in steps of 0.1 units, one a frame (backwards when negative).
    void walk_player(float metres) {
        CharacterController& body = *at("Player").get_component<CharacterController>();
        const float step = metres < 0 ? -0.1f : 0.1f;
        for (int i = 0; i < static_cast<int>(std::abs(metres) / 0.1f + 0.5f); ++i) {
            body.move(Vec3(0, 0, step));
            frames(1);
        }
    }
};

// The player walking in completes the objective once, shows the message on the highlighted line
// and hides the zone; a zone shown again later in the same scene does not count twice.
TEST_F(ObjectiveTriggerTest, ThePlayerWalkingInCompletesTheObjectiveOnce) {
    walk_player(1.0f);
    EXPECT_EQ(sequencer().Progress, 0) << "not there yet";
    walk_player(3.0f);
    EXPECT_EQ(sequencer().Progress, 1);
    EXPECT_EQ(text("Canvas/Checkpoint/Text"), "Dock secured");
    EXPECT_FALSE(zone().active_self());

    zone().set_active(true);
    engine->report_contact(zone(), at("Player"), ContactKind::Trigger);
    walk_player(-4.0f);
    walk_player(4.0f);
    EXPECT_EQ(sequencer().Progress, 1);
    EXPECT_TRUE(zone().active_self());
}

// Only an object tagged "Player" counts; a zone told to stay keeps its object, and without a
// message the highlighted line is left alone.
TEST_F(ObjectiveTriggerTest, OnlyThePlayerCountsAndAZoneMayStay) {
    ObjectiveTrigger& trigger = *zone().get_component<ObjectiveTrigger>();
    trigger.hide_when_reached = false;
    trigger.message.clear();
    engine->report_contact(zone(), at("Guards/Guard0"), ContactKind::Trigger);
    EXPECT_EQ(sequencer().Progress, 0);
    EXPECT_FALSE(trigger.reached());

    engine->report_contact(at("Player"), zone(), ContactKind::Trigger);
    EXPECT_EQ(sequencer().Progress, 1);
    EXPECT_TRUE(zone().active_self());
    EXPECT_EQ(text("Canvas/Checkpoint/Text"), "");
    engine->report_contact(at("Player"), zone(), ContactKind::Trigger);
    EXPECT_EQ(sequencer().Progress, 1);
}

// A zone without a trigger collider can never be reached: the scene problem names it.
TEST_F(ObjectiveTriggerTest, AZoneWithoutATriggerColliderIsReported) {
    engine->create_object("Bare").add_component<ObjectiveTrigger>();
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Bare\", component ObjectiveTrigger: its object has "
               "no trigger Collider; the player cannot reach it"));
}

}  // namespace
}  // namespace vandor::testing
