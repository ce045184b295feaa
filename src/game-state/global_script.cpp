/*
 * Restores the session statics and describes them to the type registry. The registry receives the
 * address of each static, and also reset as the holder's reset callback. A new field therefore
 * needs its initialiser in the class, a line in reset and an entry in the registration.
 */
#include "game-state/global_script.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

// Assigns the same values as the in-class initialisers; keep the two in step, or a reset run would
// start differently from a fresh process.
void Global_Script::reset() {
    CurrLevelIndex = kInitialLevelIndex;
    gameState = GameState::GameReady;
    mainmenu_checkbt = 0;
    damage_player = 0.0f;
    HeadShot = false;
    isreset = false;
    DiamondCount = 0;
    currIndex = false;
    countBottle = 0;
    playerPassed = false;
    Try = 0;
}

void register_global_script() {
    TypeRegistry& types = TypeRegistry::global();
    using State = Global_Script::GameState;
    // The names are paired with their values by hand, so a new GameState value needs its own pair
    // here.
    types.enumeration<State>(
        "GameState", {{"GameReady", State::GameReady}, {"GamePlaying", State::GamePlaying}});
    types.static_holder<Global_Script>("Global_Script")
        .static_field("CurrLevelIndex", &Global_Script::CurrLevelIndex)
        .static_field("gameState", &Global_Script::gameState)
        .static_field("mainmenu_checkbt", &Global_Script::mainmenu_checkbt)
        .static_field("damage_player", &Global_Script::damage_player)
        .static_field("HeadShot", &Global_Script::HeadShot)
        .static_field("isreset", &Global_Script::isreset)
        .static_field("DimndCount", &Global_Script::DiamondCount)
        .static_field("currIndex", &Global_Script::currIndex)
        .static_field("countBottle", &Global_Script::countBottle)
        .static_field("playerPassed", &Global_Script::playerPassed)
        .static_field("Try", &Global_Script::Try)
        .reset(&Global_Script::reset);
}

}  // namespace vandor
