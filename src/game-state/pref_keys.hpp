#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every key the game keeps in the preference store. Each holds a 32-bit signed integer, reads 0
// while absent unless noted, and is never deleted.
namespace vandor::pref_keys {

// Coin balance of record; its working copy is in the coin wallet (coin_protocol.hpp).
inline constexpr std::string_view kCoins = "Coins";
// "Weapons0" to "Weapons4": remaining price of that weapon, 0 meaning owned. See weapon_key().
inline constexpr std::string_view kWeaponsPrefix = "Weapons";
// 1 once the weapon shop has seeded the weapon prices.
inline constexpr std::string_view kCheckLocking = "checkLocking";
// Index of the weapon chosen for play, and its copy read only for a log line.
inline constexpr std::string_view kSelectedWeapon = "SelectedWeapon";
inline constexpr std::string_view kUnlockedWeapon = "UnlockedWeapon";
// 1 while that mode is the chosen one, else 0 (level_index.hpp).
inline constexpr std::string_view kMission1 = "Mission1";
inline constexpr std::string_view kMission2 = "Mission2";
// Unlocked-level counts: mode 1, mode 2, and the unused level indices 20 to 39.
inline constexpr std::string_view kTank1 = "Tank1";
inline constexpr std::string_view kTank2 = "Tank2";
inline constexpr std::string_view kTank3 = "Tank3";
// Day of the year of the last daily reward claim; its presence is tested.
inline constexpr std::string_view kMyDailyReward = "MyDailyReward";
// Daily rewards claimed so far; created as 0 when absent.
inline constexpr std::string_view kDayno = "dayno";
// Times the rate prompt was postponed, and 1 once the player chose to rate.
inline constexpr std::string_view kRateSeen = "RateSeen";
inline constexpr std::string_view kRated = "Rated";
// 1 when the application quit during a level; 0 after a success, time-up or restart.
inline constexpr std::string_view kInventoryStoredToLoad = "InventoryStoredToLoad";
// Failure counter cycling 1, 2, 3, 4, 0.
inline constexpr std::string_view kOnfail = "onfail";
// 1 once the splash screen's consent panel has been shown.
inline constexpr std::string_view kConsent = "Consent";
// Sound setting: 1 on, 2 muted, 0 never set.
inline constexpr std::string_view kSound = "Sound";
// Analytics consent value; read, never written.
inline constexpr std::string_view kConsentValue = "ConsentValue";
// Read by the success dialog for log lines only; nothing writes it.
inline constexpr std::string_view kLevelOpen = "LevelOpen";

// Number of weapons in the shipped weapon shop, and so of "Weapons" keys.
inline constexpr std::int32_t kWeaponCount = 5;

// "Weapons" followed by the weapon index in decimal.
inline std::string weapon_key(std::int32_t weapon) {
    return std::string(kWeaponsPrefix) + std::to_string(weapon);
}

// Every key above, the weapon keys spelled out.
inline std::vector<std::string> every_key() {
    std::vector<std::string> keys;
    for (const std::string_view key :
         {kCoins, kCheckLocking, kSelectedWeapon, kUnlockedWeapon, kMission1, kMission2, kTank1,
          kTank2, kTank3, kMyDailyReward, kDayno, kRateSeen, kRated, kInventoryStoredToLoad,
          kOnfail, kConsent, kSound, kConsentValue, kLevelOpen})
        keys.emplace_back(key);
    for (std::int32_t weapon = 0; weapon < kWeaponCount; ++weapon)
        keys.push_back(weapon_key(weapon));
    return keys;
}

}  // namespace vandor::pref_keys
