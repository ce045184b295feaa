#pragma once

#include <vector>

namespace vandor {

// The runner's own commands, each group added to ScriptCommands once, by the registry itself.
void add_setup_commands();      // network, date, pref, touch, set, launch, quit, relaunch
void add_time_commands();       // frames, wait, wait-game, until
void add_action_commands();     // tap, call, slider, scroll, screenshot
void add_expectations();        // expect scene, active, text, pref, log, value, ...
void add_services_commands();   // ads, expect event, noevent, banner, interstitials
void add_fps_kit_commands();    // kill, headshot, expect enemies, crouch, expect fov, ...
void add_front_end_commands();  // expect opened, shared, position, scale, tweens, audio, ...
void add_control_commands();    // bind, press, finger

// `ads on|off`, which shares its name with the adverts' `ads fill|nofill`: the player aims down
// the sights or stops, as the held control would.
class ScriptContext;
struct ScriptWord;
void aim_down_sights(ScriptContext& ctx, const std::vector<ScriptWord>& args);

}  // namespace vandor
