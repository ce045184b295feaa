#include "front-end/main_menu_script.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void register_main_menu_script() {
    TypeRegistry::global()
        .component<MainMenu_Script>("MainMenu_Script")
        .static_field("coinsMainMenu", &MainMenu_Script::coinsMainMenu)
        .reset([] { MainMenu_Script::coinsMainMenu = 0; });
}

}  // namespace vandor
