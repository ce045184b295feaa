/*
 * Keeps the coin balance in two places, the stored "Coins" value and coins_working_copy. Earning
 * and spending change the working copy first and then write it over the stored value, so
 * load_coins has to run before either. The daily reward goes the other way and touches storage
 * alone.
 */
#include "game-state/coin_protocol.hpp"

#include <algorithm>
#include <limits>

#include "game-state/pref_keys.hpp"
#include "platform/prefs.hpp"
#include "platform/ui.hpp"

namespace vandor {

std::int32_t saturating_add(std::int32_t a, std::int32_t b) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Adding in 64 bits cannot overflow: 2147483600 + 50 gives 2147483650, which is then clamped
    // to 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

std::int32_t load_coins(const Prefs& prefs) {
    coins_working_copy = prefs.get_int(pref_keys::kCoins);
    return coins_working_copy;
}

std::int32_t earn_coins(Prefs& prefs, std::int32_t amount) {
    coins_working_copy = saturating_add(coins_working_copy, amount);
    prefs.set_int(pref_keys::kCoins, coins_working_copy);
    return load_coins(prefs);
}

bool can_afford(std::int32_t price) {
    return coins_working_copy > price;
}

// The extra 1 matches the strict test in can_afford: with 100 coins, a price of 100 is 1 short and
// a price of 99 is 0 short. The 64-bit sum keeps price + 1 from overflowing.
std::int32_t coins_short_of(std::int32_t price) {
    const std::int64_t short_by =
        static_cast<std::int64_t>(price) + 1 - static_cast<std::int64_t>(coins_working_copy);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(short_by, 0, std::numeric_limits<std::int32_t>::max()));
}

// Does not test the balance; callers ask can_afford first.
std::int32_t spend_coins(Prefs& prefs, std::int32_t price) {
    // Negating the lowest 32-bit value would overflow; such a price pays out the most it can.
    const std::int32_t negated = price == std::numeric_limits<std::int32_t>::min()
                                     ? std::numeric_limits<std::int32_t>::max()
                                     : -price;
    coins_working_copy = saturating_add(coins_working_copy, negated);
    prefs.set_int(pref_keys::kCoins, coins_working_copy);
    return coins_working_copy;
}

// Run load_coins before the next earn or spend, which would otherwise write the old working copy
// over this reward.
std::int32_t add_to_stored_coins(Prefs& prefs, std::int32_t reward) {
    const std::int32_t stored = saturating_add(prefs.get_int(pref_keys::kCoins), reward);
    prefs.set_int(pref_keys::kCoins, stored);
    return stored;
}

std::string coins_text(std::int32_t coins) {
    return std::to_string(coins);
}

void show_coins(UiText& label) {
    label.text = coins_text(coins_working_copy);
}

}  // namespace vandor
