#include <gtest/gtest.h>

#include "front-end/levels_selection.hpp"
#include "platform/ui.hpp"

namespace vandor::testing {
namespace {

TEST(LoadingText, ThePercentageOfTheBarRoundedToAWholeNumber) {
    EXPECT_EQ(Levels_Selection::loading_text(0.0f), "<size=35>0%</size>");
    EXPECT_EQ(Levels_Selection::loading_text(0.002f), "<size=35>0%</size>");
    EXPECT_EQ(Levels_Selection::loading_text(0.496f), "<size=35>50%</size>");
    EXPECT_EQ(Levels_Selection::loading_text(0.5f), "<size=35>50%</size>");
    EXPECT_EQ(Levels_Selection::loading_text(0.998f), "<size=35>100%</size>");
    EXPECT_EQ(Levels_Selection::loading_text(1.0f), "<size=35>100%</size>");
}

// The gameplay scene is let in only when the bar is exactly full, so the steps must get there.
TEST(LoadingBar, StepsReachExactlyFullAfterAboutFiveHundredFrames) {
    UiImage bar;
    bar.set_fill_amount(0.0f);
    int frames = 0;
    while (bar.fill_amount() != 1.0f && frames < 1000) {
        bar.set_fill_amount(bar.fill_amount() + Levels_Selection::kBarStep);
        ++frames;
    }
    EXPECT_GE(frames, 500);
    EXPECT_LE(frames, 501);
}

}  // namespace
}  // namespace vandor::testing
