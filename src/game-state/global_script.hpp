#pragma once

#include <cstdint>

namespace vandor {

// The session state that crosses scene loads: process-wide statics with no instances. They start
// from their initial values at every application start and are never saved.
class Global_Script {
  public:
    enum class GameState : std::int32_t { GameReady = 0, GamePlaying = 1 };

    // What a gameplay scene plays when no level has been chosen in this run.
    static constexpr std::int32_t kInitialLevelIndex = 4;

    // Level to play or being played, over both modes (see level_index.hpp). Written by the level
    // selection and the success dialog's next button.
    inline static std::int32_t CurrLevelIndex = kInitialLevelIndex;

    // Kept for scenes and scripts that name them; no behaviour reads them after start-up.
    inline static GameState gameState = GameState::GameReady;
    inline static std::int32_t mainmenu_checkbt = 0;
    inline static float damage_player = 0.0f;
    inline static bool HeadShot = false;
    inline static bool isreset = false;
    inline static std::int32_t DiamondCount = 0;
    inline static bool currIndex = false;
    inline static std::int32_t countBottle = 0;
    inline static bool playerPassed = false;
    inline static std::int32_t Try = 0;

    // Puts every field back to its initial value (application start).
    static void reset();
};

// Registers Global_Script and its GameState enumeration for scenes and play scripts.
void register_global_script();

}  // namespace vandor
