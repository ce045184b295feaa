#pragma once

#include "platform/component.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// A settings panel's link to the desktop settings: each assigned slider shows its setting when
// the panel is enabled, and `Apply` (wired to the sliders' value changes) stores what they show,
// taking effect at once. `RestoreDefaults` puts every desktop setting back to its default (no
// other saved value) and shows the defaults.
class DesktopSettingsControls : public Component {
  public:
    SliderRef mouse_sensitivity;
    SliderRef invert_y;
    SliderRef field_of_view;
    SliderRef master_volume;
    SliderRef music_volume;
    SliderRef effects_volume;
    SliderRef window_mode;

    void Apply();
    void RestoreDefaults();

  protected:
    void on_enable() override;

  private:
    void show_current();
};

void register_desktop_settings_controls();

}  // namespace vandor
