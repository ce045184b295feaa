#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "front-end/check_daily_reward.hpp"

namespace vandor::testing {
namespace {

struct LadderCase {
    std::int32_t claimed;  // "dayno" before the claim
    bool due;
    std::int32_t pays;
    std::int32_t markers;
};

void PrintTo(const LadderCase& c, std::ostream* out) {
    *out << c.claimed << " claimed, " << (c.due ? "due" : "claimed today");
}

class DailyRewardLadder : public ::testing::TestWithParam<LadderCase> {};

// Seven steps, then the ladder starts over; the markers show the current round, which stays the
// finished round on the day of its seventh claim.
TEST_P(DailyRewardLadder, StepAndMarkers) {
    const LadderCase c = GetParam();
    EXPECT_EQ(Check_Daily_Reward::kLadder[Check_Daily_Reward::ladder_step(c.claimed)], c.pays);
    EXPECT_EQ(Check_Daily_Reward::markers_shown(c.claimed, c.due), c.markers);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, DailyRewardLadder,
    ::testing::Values(LadderCase{0, true, 500, 0}, LadderCase{1, false, 700, 1},
                      LadderCase{1, true, 700, 1}, LadderCase{3, true, 1200, 3},
                      LadderCase{6, true, 2000, 6}, LadderCase{7, false, 500, 7},
                      LadderCase{7, true, 500, 0}, LadderCase{8, false, 700, 1},
                      LadderCase{14, false, 500, 7}, LadderCase{15, true, 700, 1},
                      // A damaged count starts at the first step with no markers.
                      LadderCase{-3, true, 500, 0}, LadderCase{0, false, 500, 0},
                      LadderCase{std::numeric_limits<std::int32_t>::max(), true, 700, 1}));

}  // namespace
}  // namespace vandor::testing
