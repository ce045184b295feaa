#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../session/session_fixture.hpp"
#include "behaviour_fixture.hpp"
#include "mission/story_walk.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "session/game_manager.hpp"

namespace vandor::testing {
namespace {

// The walk waits its delay, then goes at its speed over level ground, facing the target, and
// stops there.
TEST_F(BehaviourTest, TheWalkerWaitsThenWalksToItsTargetFacingItAndStops) {
    play(json::parse(R"({"objects": [
        {"name": "Walker", "components": [
            {"type": "StoryWalk", "target": "Goal", "speed": 2, "delay": 1}]},
        {"name": "Goal", "transform": {"position": [6, 3, 0]}}]})"));
    const Transform& walker = at("Walker").transform();
    run_game_seconds(0.95);
    EXPECT_EQ(walker.position(), Vec3(0.0f));
    run_game_seconds(1.05);  // one second of walking
    EXPECT_NEAR(walker.position().x, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(walker.position().y, 0.0f);
    EXPECT_GT(glm::dot(walker.forward(), Vec3(1, 0, 0)), 0.999f);
    run_game_seconds(3.0);
    EXPECT_TRUE(component<StoryWalk>("Walker").arrived());
    EXPECT_LT(glm::distance(walker.position(), Vec3(6, 0, 0)), 1e-4f);
}

// The story's character walks on its controller into a trigger tagged "End": the real contact
// ends the cutscene just as the skip control does.
TEST_F(SessionTest, TheStoryCharacterWalkingIntoTheEndMarkerEndsTheCutscene) {
    play(4);
    GameObject& end = engine->create_object("Dock");
    end.set_tag("End");
    end.transform().set_position(at("Story").transform().position() + Vec3(0, 0, 5));
    end.add_component<Collider>().is_trigger = true;
    GameObject& story = at("Story");
    story.add_component<CharacterController>();
    StoryWalk& walk = story.add_component<StoryWalk>();
    walk.target = &end;
    walk.speed = 2.0f;

    run_game_seconds(0.5);  // the level now waits for play
    Game_Manager::instance->StartGame();
    run_game_seconds(0.7);
    EXPECT_TRUE(active("Story"));
    EXPECT_TRUE(active("Canvas/SkipButton"));
    EXPECT_FALSE(active("Player"));
    run_game_seconds(1.5);
    EXPECT_TRUE(logged("Collision isDock"));
    EXPECT_FALSE(active("Story"));
    for (const char* shown :
         {"Player", "Gameplay", "Canvas/Overlay", "Canvas/PauseButton", "Canvas/MobileControls"})
        EXPECT_TRUE(active(shown)) << shown;
    EXPECT_FALSE(active("Canvas/SkipButton"));
}

}  // namespace
}  // namespace vandor::testing
