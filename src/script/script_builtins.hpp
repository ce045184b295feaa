#pragma once

namespace vandor {

// The runner's own commands, each group added to ScriptCommands once, by the registry itself.
void add_setup_commands();      // network, date, pref, touch, set, launch, quit, relaunch
void add_time_commands();       // frames, wait, wait-game, until
void add_action_commands();     // tap, call, slider, scroll, screenshot
void add_expectations();        // expect scene, active, text, pref, log, value, ...
void add_services_commands();   // ads, expect event, noevent, banner, interstitials
void add_fps_kit_commands();    // kill, headshot, expect enemies
void add_front_end_commands();  // expect opened, shared, position, scale, tweens, audio, ...

}  // namespace vandor
