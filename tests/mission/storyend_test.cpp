#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../session/session_fixture.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact.hpp"
#include "platform/physics/rigidbody.hpp"
#include "session/game_manager.hpp"

namespace vandor::testing {
namespace {

// The story's character touching an object tagged "End" ends the cutscene exactly as the skip
// control does; any other touch is only logged. Triggers and collisions alike.
TEST_F(SessionTest, TheEndMarkerEndsTheCutsceneLikeTheSkipControl) {
    for (const ContactKind kind : {ContactKind::Trigger, ContactKind::Collision}) {
        SCOPED_TRACE(kind == ContactKind::Trigger ? "trigger" : "collision");
        play(4);
        memory->clear();
        engine->report_contact(at("Markers/M0"), at("Story"), kind);
        EXPECT_TRUE(logged("Collision isM0"));
        EXPECT_TRUE(active("Story"));
        EXPECT_FALSE(active("Player"));

        engine->report_contact(at("Story"), at("Story/EndMarker"), kind);
        EXPECT_TRUE(logged("Collision isEndMarker"));
        EXPECT_FALSE(active("Story"));
        for (const char* shown : {"Player", "Gameplay", "Canvas/Overlay", "Canvas/PauseButton",
                                  "Canvas/MobileControls"})
            EXPECT_TRUE(active(shown)) << shown;
        EXPECT_FALSE(active("Canvas/SkipButton"));
        EXPECT_TRUE(logged("delay in skip button"));
    }
}

// The same through the physics world: the story's body walks into a trigger tagged "End".
TEST_F(SessionTest, WalkingIntoTheEndMarkerEndsTheCutscene) {
    play(4);
    GameObject& story = at("Story");
    story.add_component<Collider>().size = Vec3(0.6f, 1.8f, 0.6f);
    story.add_component<Rigidbody>().is_kinematic = true;
    GameObject& end = engine->create_object("FinishLine");
    end.set_tag("End");
    end.transform().set_position(story.transform().position() + Vec3(0, 0, 4));
    end.add_component<Collider>().is_trigger = true;
    frames(2);
    EXPECT_TRUE(active("Story"));
    for (int i = 0; i < 25 && active("Story"); ++i) {
        story.transform().translate(Vec3(0, 0, 0.2f), Space::World);
        frames(1);
    }
    EXPECT_TRUE(logged("Collision isFinishLine"));
    EXPECT_FALSE(active("Story"));
    EXPECT_TRUE(active("Player"));
    EXPECT_FALSE(active("Canvas/SkipButton"));
}

// 0.1 s of game time after the end the story's character stands with the player, at the stand
// marker's position and rotation. A story that ended within its first second offers no skip
// control afterwards, although the call that shows it is never cancelled.
TEST_F(SessionTest, AfterAnEarlyEndTheCharacterJoinsThePlayerAndNoSkipShows) {
    play(4);
    engine->report_contact(at("Story"), at("Story/EndMarker"), ContactKind::Trigger);
    run_game_seconds(0.08);
    EXPECT_EQ(engine->find_path("Player/Character"), nullptr);
    run_game_seconds(0.03);
    const Transform& character = at("Player/Character").transform();
    const Transform& stand = at("Markers/Stand").transform();
    EXPECT_LT(glm::distance(character.position(), stand.position()), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(character.rotation(), stand.rotation())), 0.9999f);

    run_game_seconds(0.5);  // the level now waits for play
    Game_Manager::instance->StartGame();
    run_game_seconds(0.6);
    EXPECT_FALSE(active("Canvas/SkipButton"));
}

}  // namespace
}  // namespace vandor::testing
