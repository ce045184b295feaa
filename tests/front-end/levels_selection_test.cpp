#include <gtest/gtest.h>

#include "front-end/levels_selection.hpp"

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

}  // namespace
}  // namespace vandor::testing
