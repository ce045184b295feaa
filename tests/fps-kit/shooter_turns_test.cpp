#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "fps-kit/shooter_turns.hpp"

namespace vandor::testing {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Shooters 1..n ask every frame from `from` to `to`, in that order; who fired in that time.
std::set<ComponentId> fired_between(ShooterTurns& turns, int limit, std::vector<ComponentId> asking,
                                    double from, double to) {
    std::set<ComponentId> fired;
    for (double now = from; now < to; now += kStep)
        for (const ComponentId shooter : asking)
            if (turns.may_fire(shooter, now, limit)) fired.insert(shooter);
    return fired;
}

TEST(ShooterTurns, AtMostTheLimitFireAndTheOthersTakeTheNextTurns) {
    ShooterTurns turns;
    EXPECT_EQ(fired_between(turns, 2, {1, 2, 3, 4}, 0.0, 2.9), (std::set<ComponentId>{1, 2}));
    // The first two turns end together: the two waiting take them, though 1 and 2 ask first.
    EXPECT_EQ(fired_between(turns, 2, {1, 2, 3, 4}, 3.05, 5.9), (std::set<ComponentId>{3, 4}));
    EXPECT_EQ(fired_between(turns, 2, {1, 2, 3, 4}, 6.1, 8.9), (std::set<ComponentId>{1, 2}));
}

TEST(ShooterTurns, WithNoOneWaitingATurnGoesOnAndNoLimitLetsAllFire) {
    ShooterTurns turns;
    for (double now = 0.0; now < 10.0; now += kStep)
        ASSERT_TRUE(turns.may_fire(7, now, 2)) << "a lone shooter's turn ran out at " << now;
    EXPECT_EQ(fired_between(turns, 0, {1, 2, 3, 4, 5}, 0.0, 1.0),
              (std::set<ComponentId>{1, 2, 3, 4, 5}));
}

TEST(ShooterTurns, TheDeadAndThoseThatStopAskingGiveWay) {
    ShooterTurns turns;
    ASSERT_EQ(fired_between(turns, 1, {1, 2, 3}, 0.0, 1.0), (std::set<ComponentId>{1}));
    // 1 dies in its turn: the first in line fires at once.
    turns.leave(1);
    EXPECT_EQ(fired_between(turns, 1, {2, 3}, 1.0, 1.1), (std::set<ComponentId>{2}));
    // 3 waits next; it stops asking (it lost sight), so when 2's turn is over 4, who asks, fires.
    ASSERT_FALSE(turns.may_fire(4, 1.2, 1));
    EXPECT_EQ(fired_between(turns, 1, {2, 4}, 1.2, 4.5), (std::set<ComponentId>{2, 4}));
    EXPECT_FALSE(turns.may_fire(2, 4.5, 1)) << "4 holds the turn";
}

}  // namespace
}  // namespace vandor::testing
