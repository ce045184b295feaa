#include <gtest/gtest.h>

#include "../session/session_fixture.hpp"
#include "mission/level_manager.hpp"
#include "mission/storyend.hpp"

namespace vandor::testing {
namespace {

// A "Setup" root right after the sequencer, with `levels` as its table, and a second story
// (tagged "cutscene", inactive) that only the table brings to life.
void add_setup(json& scene, json levels) {
    auto& objects = scene["objects"];
    json setup = {{"type", "LevelSetup"}, {"Levels", std::move(levels)}};
    objects.insert(objects.begin() + 1,
                   json{{"name", "Setup"}, {"components", json::array({setup})}});
    json story = {{"type", "storyend"},
                  {"story", "HarbourStory"},
                  {"gameplay", "Gameplay"},
                  {"player", "Player"}};
    objects.push_back(json{{"name", "HarbourStory"},
                           {"tag", "cutscene"},
                           {"active", false},
                           {"components", json::array({story})}});
}

json layout(json enable, json disable) {
    return {{"Enable", std::move(enable)}, {"Disable", std::move(disable)}};
}

// Objects the level's entry switches on are awake and started within the scene's first frame,
// before the kill tally looks for the cutscene: the tally finds the level's own story, that
// story has already taken the controls away, and the skip control ends it.
TEST_F(SessionTest, TheLevelsLayoutIsLiveBeforeTheTallyLooksForTheCutscene) {
    play(4, [](json& scene) {
        json levels = json::array();
        for (int i = 0; i < 20; ++i) levels.push_back(layout(json::array(), json::array()));
        levels[4] = layout(json::array({nullptr, "HarbourStory"}), json::array({"Story", nullptr}));
        add_setup(scene, levels);
    });
    EXPECT_FALSE(active("Story"));
    ASSERT_TRUE(active("HarbourStory"));
    EXPECT_EQ(component_at<Level_Manager>("Tally").cutsceneobj.get(), &at("HarbourStory"));
    EXPECT_EQ(component_at<storyend>("HarbourStory").controls.get(), &at("Canvas/MobileControls"));
    EXPECT_FALSE(active("Canvas/MobileControls"));

    component_at<Level_Manager>("Tally").skipall();
    EXPECT_FALSE(active("HarbourStory"));
    EXPECT_TRUE(active("Player"));
    EXPECT_TRUE(active("Canvas/MobileControls"));
}

// A table without an entry for the level is named in the log and the scene plays as saved.
TEST_F(SessionTest, ALevelWithoutALayoutEntryPlaysTheSceneAsSaved) {
    play(4, [](json& scene) {
        add_setup(scene,
                  json::array({layout(json::array({"HarbourStory"}), json::array({"Story"}))}));
    });
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Setup\", component LevelSetup, field Levels[4]: no "
               "such entry (the list has 1); the scene plays as it was saved"));
    EXPECT_TRUE(active("Story"));
    EXPECT_FALSE(active("HarbourStory"));
    EXPECT_EQ(component_at<Level_Manager>("Tally").cutsceneobj.get(), &at("Story"));
}

}  // namespace
}  // namespace vandor::testing
