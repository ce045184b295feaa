/*
 * Gathers the registration of the menu components into one function that calls their register
 * functions one after another. It keeps no state and builds no component itself; it only passes
 * control to each register function in turn.
 */
#include "front-end/front_end_types.hpp"

#include "front-end/check_daily_reward.hpp"
#include "front-end/gun_selection.hpp"
#include "front-end/levels_selection.hpp"
#include "front-end/load_scene.hpp"
#include "front-end/load_splash.hpp"
#include "front-end/loading.hpp"
#include "front-end/main_menu_script.hpp"
#include "front-end/native_share_script.hpp"
#include "front-end/setting_indicator.hpp"
#include "front-end/setting_panel.hpp"
#include "front-end/slider_menu.hpp"
#include "front-end/tweening.hpp"

namespace vandor {

// A new component for these scenes needs its register call added here, since including its header
// alone registers nothing.
void register_front_end_types() {
    register_load_splash();
    register_main_menu_script();
    register_setting_panel();
    register_setting_indicator();
    register_native_share_script();
    register_check_daily_reward();
    register_levels_selection();
    register_gun_selection();
    register_load_scene();
    register_loading();
    register_slider_menus();
    register_button_entrances();
}

}  // namespace vandor
