#pragma once

#include "platform/component.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// A settings panel's link to the desktop settings. The numeric settings are sliders, each with a
// text beside it that shows its value; invert Y and the window mode are toggles (a button whose
// text shows the state), as are drawing the advert placeholders and crouching and aiming by hold
// or toggle; the touch controls' auto, on and off follow each other on a tap; the resolution is a
// choice
// among common sizes, stepped with previous and next buttons, as is the difficulty. Every change is
// stored at once, and the game applies a stored change at once. `RestoreDefaults` puts every
// desktop setting back to its default (no other saved value). The controls show the stored values
// whenever the panel is enabled. Unassigned controls are skipped.
class DesktopSettingsControls : public Component {
  public:
    SliderRef mouse_sensitivity;
    TextRef mouse_sensitivity_value;
    SliderRef field_of_view;
    TextRef field_of_view_value;
    SliderRef master_volume;
    TextRef master_volume_value;
    SliderRef music_volume;
    TextRef music_volume_value;
    SliderRef effects_volume;
    TextRef effects_volume_value;
    SliderRef resolution_scale;
    TextRef resolution_scale_value;
    SliderRef zoom_sensitivity;
    TextRef zoom_sensitivity_value;
    SliderRef touch_look_sensitivity;
    TextRef touch_look_sensitivity_value;
    TextRef invert_y;
    TextRef window_mode;
    TextRef resolution;
    TextRef difficulty;
    TextRef advert_placeholders;
    TextRef crouch_toggle;  // "Hold" or "Toggle"
    TextRef aim_toggle;
    TextRef touch_controls;  // "Auto", "On" or "Off"

    // Stores what the sliders show (wired to their value changes).
    void Apply();
    void ToggleInvertY();
    void ToggleAdvertPlaceholders();
    void ToggleCrouchMode();
    void ToggleAimMode();
    // Auto, on, off, and round again.
    void NextTouchControls();
    void ToggleWindowMode();
    void NextResolution();
    void PreviousResolution();
    void NextDifficulty();
    void PreviousDifficulty();
    void RestoreDefaults();

  protected:
    void on_enable() override;

  private:
    void show_current();
    void step_resolution(int by);
    void step_difficulty(int by);
    // Flips a setting of 0 and 1.
    void toggle(DesktopSetting setting);
};

void register_desktop_settings_controls();

}  // namespace vandor
