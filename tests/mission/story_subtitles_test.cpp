#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "behaviour_fixture.hpp"
#include "mission/story_subtitles.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using json = nlohmann::json;

// A story of three lines, the second starting before the first is over, with a gap before the
// third; the band starts hidden, as the gameplay scene keeps it.
json story_with(const json& lines) {
    return {{"objects",
             {{{"name", "Story"},
               {"components", {{{"type", "StorySubtitles"}, {"band", "Band"}, {"lines", lines}}}}},
              {{"name", "Band"}, {"active", false}, {"text", {{"text", ""}}}}}}};
}

const json kLines = {{{"text", "First"}, {"start", 0.5}, {"duration", 1.0}},
                     {{"text", "Second"}, {"start", 1.2}, {"duration", 0.8}},
                     {{"text", "Third"}, {"start", 3.0}, {"duration", 1.0}}};

class StorySubtitlesTest : public BehaviourTest {
  protected:
    std::string shown() const { return shown_subtitle(*engine); }
};

TEST_F(StorySubtitlesTest, LinesShowForTheirTimeTheLaterOneWhereTwoMeet) {
    play(story_with(kLines));
    struct Moment {
        double story_time;
        const char* shown;
    };
    double now = 0.0;
    for (const Moment& m : {Moment{0.45, ""},
                            {0.55, "First"},
                            {1.15, "First"},
                            {1.25, "Second"},
                            {1.95, "Second"},
                            {2.05, ""},
                            {2.95, ""},
                            {3.05, "Third"},
                            {3.95, "Third"},
                            {4.05, ""}}) {
        run_game_seconds(m.story_time - now);
        now = m.story_time;
        EXPECT_EQ(shown(), m.shown) << "at " << m.story_time << " s of the story";
        EXPECT_EQ(at("Band").active_self(), *m.shown != '\0') << "at " << m.story_time;
    }
}

// The story's clock is game time: half speed keeps a line up twice as long, and a frozen game
// holds it however long it stays frozen.
TEST_F(StorySubtitlesTest, LinesFollowTheGameSpeedAndHoldWhileFrozen) {
    play(story_with(kLines));
    run_game_seconds(0.6);
    ASSERT_EQ(shown(), "First");
    engine->clock().set_time_scale(0.5f);
    frames(60);  // a second of the player's time, half a second of the story's
    EXPECT_EQ(shown(), "First");
    engine->clock().set_time_scale(0.0f);
    frames(600);
    EXPECT_EQ(shown(), "First");
    engine->clock().set_time_scale(1.0f);
    run_game_seconds(0.2);
    EXPECT_EQ(shown(), "Second");
}

TEST_F(StorySubtitlesTest, TheLineGoesTheMomentTheStoryEnds) {
    play(story_with(kLines));
    run_game_seconds(0.6);
    ASSERT_EQ(shown(), "First");
    at("Story").set_active(false);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(at("Band").active_self());
    run_game_seconds(3.0);
    EXPECT_EQ(shown(), "") << "the story's later lines never come";
}

// A line with no words or a time off the story's clock is named with its field and left out;
// the others still play. Lines without a band to show on are named too.
TEST_F(StorySubtitlesTest, TheCheckNamesLinesWithNoWordsOrBadTimes) {
    const json lines = {{{"text", " "}, {"start", 0.5}, {"duration", 1.0}},
                        {{"text", "Early"}, {"start", -1.0}, {"duration", 3.0}},
                        {{"text", "Never gone"}, {"start", 0.5}, {"duration", 0}},
                        {{"text", "Kept"}, {"start", 0.5}, {"duration", 1.0}}};
    std::vector<std::string> problems;
    const auto dir = write_scenes({{"Vandor_Scene", story_with(lines).dump()}});
    ASSERT_TRUE(engine->scenes().open(dir, problems));
    EXPECT_FALSE(engine->scenes().validate(0, problems));
    const std::string at = "object \"Story\", component StorySubtitles, field ";
    EXPECT_THAT(
        problems,
        ElementsAre(
            EndsWith(at +
                     "lines[0].text: is empty; a subtitle needs words, so the line is left out"),
            EndsWith(at + "lines[1].start: is -1; the story's clock starts at 0, so the line is "
                          "left out"),
            EndsWith(at + "lines[2].duration: is 0; a line must stay on screen for some time, so "
                          "it is left out")));

    json without_band = story_with(kLines);
    without_band["objects"][0]["components"][0].erase("band");
    problems.clear();
    const auto other = write_scenes({{"Vandor_Scene", without_band.dump()}});
    ASSERT_TRUE(engine->scenes().open(other, problems));
    EXPECT_FALSE(engine->scenes().validate(0, problems));
    EXPECT_THAT(problems, ElementsAre(EndsWith(at + "band: missing: the story's lines have "
                                                    "nowhere to show")));

    play(story_with(lines));
    run_game_seconds(0.3);
    EXPECT_EQ(shown(), "");
    run_game_seconds(0.3);
    EXPECT_EQ(shown(), "Kept");
}

}  // namespace
}  // namespace vandor::testing
