#pragma once

#include <cstdint>
#include <string>

namespace vandor {

class Prefs;
struct UiText;

// The coin wallet: "Coins" is the balance of record and coins_working_copy its working copy in
// memory, which scenes and play scripts see as MainMenu_Script.coinsMainMenu. Every coin the game
// pays, takes or shows goes through the functions below. Every addition is held at the largest
// 32-bit value instead of wrapping round to a negative balance.
inline std::int32_t coins_working_copy = 0;

// What a counted kill and a head-shot kill each pay.
inline constexpr std::int32_t kKillReward = 50;
inline constexpr std::int32_t kHeadShotReward = 50;

// a + b held to the 32-bit range.
std::int32_t saturating_add(std::int32_t a, std::int32_t b);

// Loading: reads "Coins" into the working copy and returns it.
std::int32_t load_coins(const Prefs& prefs);

// Earning during play: adds `amount` to the working copy, writes it to "Coins" and reads "Coins"
// back into the working copy. Returns the new balance.
std::int32_t earn_coins(Prefs& prefs, std::int32_t amount);

// A purchase needs strictly more coins in the working copy than the price.
bool can_afford(std::int32_t price);
// The coins the working copy lacks for `price` to be affordable; 0 when it can be bought.
std::int32_t coins_short_of(std::int32_t price);
// Spending: subtracts `price` from the working copy and writes it to "Coins".
std::int32_t spend_coins(Prefs& prefs, std::int32_t price);

// Daily reward: "Coins" becomes the stored value plus `reward`; the working copy is left alone
// until the next scene that shows coins loads it. Returns the new stored balance.
std::int32_t add_to_stored_coins(Prefs& prefs, std::int32_t reward);

// A coin label shows the working copy as a plain decimal number.
std::string coins_text(std::int32_t coins);
void show_coins(UiText& label);

}  // namespace vandor
