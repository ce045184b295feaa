#include <gtest/gtest.h>

#include <limits>

#include "../session/session_fixture.hpp"
#include "mission/time_controller.hpp"

namespace vandor::testing {
namespace {

TEST(TimeControllerDisplay, MinutesGetOneLeadingZeroAndSecondsTwoDigits) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {75.4f, "01:15"},
        {9.99f, "00:09"},
        {600.0f, "010:00"},
        {59.99f, "00:59"},
        {60.0f, "01:00"},
        {90.0f, "01:30"},
        {0.0f, "00:00"},
        {-0.5f, "00:00"},
        {-0.99f, "00:00"},
        {3599.0f, "059:59"},
        // No time is converted out of an integer's range: the longest shown is 2^40 s.
        {std::numeric_limits<float>::infinity(), "018325194752:16"},
        {3.4e38f, "018325194752:16"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeController::display(c.seconds), c.shown) << c.seconds;
}

// A level position without a limit is reported once and the level has no time limit: the timer
// never runs out (rather than reading past the list).
TEST_F(SessionTest, ALevelPositionWithoutALimitIsReportedAndNeverRunsOut) {
    play(4, [](json& scene) {
        component(scene, "Timer", "TimeController")["timeToCompleteLevels"] = {30, 30};
    });
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Timer\", component TimeController, field "
               "timeToCompleteLevels[4]: no such entry (the list has 2); the level has "
               "no time limit"));
    run_game_seconds(0.4);
    EXPECT_FALSE(TimeController::isTimeOver);
    EXPECT_EQ(at("Canvas/Hud/Timer").text()->text, "");
}

}  // namespace
}  // namespace vandor::testing
