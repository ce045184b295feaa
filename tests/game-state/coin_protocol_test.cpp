/*
 * Checks the rules for moving coins between the stored balance, under "Coins" in the prefs, and
 * coins_working_copy, the global that purchases are checked against. Loading copies the store into
 * the global, while earning and spending write the new balance back to the store. A daily reward
 * goes to the store alone. Results that would overflow stop at the ends of the 32-bit range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game-state/coin_protocol.hpp"
#include "platform/prefs.hpp"
#include "platform/ui.hpp"

namespace vandor {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class CoinProtocolTest : public ::testing::Test {
  protected:
    // The working copy is a global that outlives a test, so it is zeroed to keep one test's coins
    // out of the next.
    CoinProtocolTest() { coins_working_copy = 0; }
    std::unique_ptr<Prefs> prefs = Prefs::in_memory();
};

TEST_F(CoinProtocolTest, LoadingCopiesTheStoredBalanceAsIsAndShowsItPlain) {
    EXPECT_EQ(load_coins(*prefs), 0);  // absent reads 0
    prefs->set_int("Coins", -20);      // repairs belong to the main menu, not to loading
    EXPECT_EQ(load_coins(*prefs), -20);
    UiText label;
    show_coins(label);
    EXPECT_EQ(label.text, "-20");
}

TEST_F(CoinProtocolTest, EarningStoresTheWorkingCopyPlusTheReward) {
    prefs->set_int("Coins", 100);
    load_coins(*prefs);
    EXPECT_EQ(earn_coins(*prefs, kKillReward), 150);
    EXPECT_EQ(earn_coins(*prefs, kHeadShotReward), 200);
    EXPECT_EQ(prefs->get_int("Coins"), 200);
    EXPECT_EQ(coins_working_copy, 200);
}

TEST_F(CoinProtocolTest, AdditionsStopAtTheLargestBalanceAndNeverWrap) {
    // Operands of opposite sign cannot overflow, so kMax + kMin must come out exactly, as -1.
    const struct {
        std::int32_t a, b, sum;
    } cases[] = {
        {kMax - 20, 50, kMax}, {kMax, kMax, kMax}, {kMin, -1, kMin}, {-5, 50, 45}, {kMax, kMin, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;

    prefs->set_int("Coins", kMax - 20);
    load_coins(*prefs);
    EXPECT_EQ(earn_coins(*prefs, kKillReward), kMax);
    EXPECT_EQ(prefs->get_int("Coins"), kMax);
    EXPECT_EQ(add_to_stored_coins(*prefs, 700), kMax);
}

TEST_F(CoinProtocolTest, APurchaseNeedsStrictlyMoreThanThePrice) {
    coins_working_copy = 500;
    EXPECT_FALSE(can_afford(500));
    EXPECT_TRUE(can_afford(499));
    EXPECT_EQ(spend_coins(*prefs, 499), 1);
    EXPECT_EQ(prefs->get_int("Coins"), 1);
    // The exact result, 1 - kMin, is 2147483649, two above kMax. Negating kMin alone would already
    // overflow.
    EXPECT_EQ(spend_coins(*prefs, kMin), kMax);  // a damaged price never wraps the balance
}

// The shop tells the player how far off a price is: the coins that would make it affordable.
TEST_F(CoinProtocolTest, TheCoinsShortOfAPriceMakeItAffordable) {
    struct Case {
        std::int32_t coins, price, short_by;
    };
    // The shortfall is price - coins + 1, because the balance must exceed the price: 750 - 500 + 1
    // = 251. It is never below 0 and is capped at kMax.
    const Case cases[] = {
        {500, 750, 251}, {750, 750, 1},      {751, 750, 0},   {5000, 750, 0},
        {0, 0, 1},       {kMin, kMax, kMax}, {kMax, kMin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, price " << c.price);
        coins_working_copy = c.coins;
        EXPECT_EQ(coins_short_of(c.price), c.short_by);
        // A capped shortfall is too small to reach the price, so that case is left out.
        if (c.short_by < kMax) {
            coins_working_copy = c.coins + c.short_by;
            EXPECT_TRUE(can_afford(c.price));
        }
    }
}

TEST_F(CoinProtocolTest, ADailyRewardRaisesTheStoreButNotTheWorkingCopy) {
    prefs->set_int("Coins", 1000);
    load_coins(*prefs);
    EXPECT_EQ(add_to_stored_coins(*prefs, 700), 1700);
    EXPECT_EQ(prefs->get_int("Coins"), 1700);
    // The 700 reaches the working copy only when load_coins runs again.
    EXPECT_EQ(coins_working_copy, 1000);
}

}  // namespace
}  // namespace vandor
