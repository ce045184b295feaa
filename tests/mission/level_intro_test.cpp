#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../session/session_fixture.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "mission/level_intro.hpp"
#include "mission/levels_handler.hpp"

namespace vandor::testing {
namespace {

// The intro turns its camera to the dummy's rotation when it begins, shows its objects for its
// delay, then starts the objective mechanism and removes itself from its object.
TEST_F(SessionTest, TheIntroShowsItsViewForItsDelayThenStartsTheObjectives) {
    play(4);
    const Quat view = at("Cameras/IntroView").transform().rotation();
    EXPECT_GT(std::abs(glm::dot(at("Cameras/IntroCamera").transform().rotation(), view)), 0.9999f);
    EXPECT_TRUE(active("Cameras/IntroCamera"));
    EXPECT_TRUE(active("Canvas/IntroTitle"));
    run_game_seconds(0.27);
    EXPECT_FALSE(LevelsHandler::instance->Started);
    run_game_seconds(0.03);
    EXPECT_TRUE(LevelsHandler::instance->Started);
    EXPECT_FALSE(active("Cameras/IntroCamera"));
    EXPECT_FALSE(active("Canvas/IntroTitle"));
    EXPECT_EQ(EnemyDamage::live_enemies(*engine).size(), 2u);
    frames(1);
    EXPECT_EQ(at("Intro").get_component<Level_Intro>(), nullptr);
}

// Without DontRotate the camera keeps its own rotation.
TEST_F(SessionTest, TheIntroTurnsItsCameraOnlyWhenAsked) {
    play(4, [](json& scene) { component(scene, "Intro", "Level_Intro")["DontRotate"] = false; });
    EXPECT_GT(
        std::abs(glm::dot(at("Cameras/IntroCamera").transform().rotation(), Quat(1, 0, 0, 0))),
        0.9999f);
}

// Enabled twice before its end, the intro has two ends due at once; the objectives start once,
// so the first objective's enemies are placed once.
TEST_F(SessionTest, AnIntroEnabledTwiceStartsTheObjectivesOnce) {
    play(4);
    at("Intro").set_active(false);
    at("Intro").set_active(true);
    run_game_seconds(0.4);
    EXPECT_EQ(EnemyDamage::live_enemies(*engine).size(), 2u);
}

}  // namespace
}  // namespace vandor::testing
