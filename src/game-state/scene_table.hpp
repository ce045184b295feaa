#pragma once

#include <string_view>

// The scenes in build order. Three loads are relative to the current build position (main menu
// to weapon shop, level selection back to weapon shop), so positions 0 to 3 must keep this order;
// the splash and weapon-shop scenes are loaded by position, the others by name.
namespace vandor::scene_table {

inline constexpr int kSplashPosition = 0;
inline constexpr int kMainMenuPosition = 1;
inline constexpr int kWeaponShopPosition = 2;
inline constexpr int kLevelSelectionPosition = 3;

inline constexpr std::string_view kMainMenuScene = "MainMenu_Scene";
inline constexpr std::string_view kLevelSelectionScene = "LevelSelection_Scene";
// The gameplay scene; its build position is free (after the four above).
inline constexpr std::string_view kGameplayScene = "Vandor_Scene";

}  // namespace vandor::scene_table
