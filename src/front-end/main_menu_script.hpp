#pragma once

#include <cstdint>

#include "platform/component.hpp"

namespace vandor {

// The main menu. For now it holds the coin balance's working copy that every scene showing
// coins shares (game-state/coin_protocol.hpp); the menu's own behaviour joins it with the rest
// of the front end.
class MainMenu_Script : public Component {
  public:
    // Working copy of "Coins"; 0 at application start.
    inline static std::int32_t coinsMainMenu = 0;
};

void register_main_menu_script();

}  // namespace vandor
