#include "platform/desktop_settings_controls.hpp"

#include <cmath>

#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {

struct SliderBinding {
    const char* name;
    SliderRef DesktopSettingsControls::*field;
    DesktopSetting setting;
};

constexpr SliderBinding kSliders[] = {
    {"mouse_sensitivity", &DesktopSettingsControls::mouse_sensitivity,
     DesktopSetting::MouseSensitivity},
    {"invert_y", &DesktopSettingsControls::invert_y, DesktopSetting::InvertY},
    {"field_of_view", &DesktopSettingsControls::field_of_view, DesktopSetting::FieldOfView},
    {"master_volume", &DesktopSettingsControls::master_volume, DesktopSetting::MasterVolume},
    {"music_volume", &DesktopSettingsControls::music_volume, DesktopSetting::MusicVolume},
    {"effects_volume", &DesktopSettingsControls::effects_volume, DesktopSetting::EffectsVolume},
    {"window_mode", &DesktopSettingsControls::window_mode, DesktopSetting::WindowMode},
};

}  // namespace

void DesktopSettingsControls::on_enable() {
    show_current();
}

void DesktopSettingsControls::show_current() {
    const DesktopSettings settings(engine().prefs());
    for (const auto& [name, field, setting] : kSliders)
        if (UiSlider* slider = (this->*field).get())
            slider->set_value(static_cast<float>(settings.get(setting)));
}

void DesktopSettingsControls::Apply() {
    DesktopSettings settings(engine().prefs());
    for (const auto& [name, field, setting] : kSliders)
        if (const UiSlider* slider = (this->*field).get())
            settings.set(setting, static_cast<int>(std::lround(slider->value())));
}

void DesktopSettingsControls::RestoreDefaults() {
    DesktopSettings(engine().prefs()).restore_defaults();
    show_current();
}

void register_desktop_settings_controls() {
    static const bool once = [] {
        auto type =
            TypeRegistry::global().component<DesktopSettingsControls>("DesktopSettingsControls");
        for (const auto& [name, field, setting] : kSliders) type.field(name, field);
        type.op("Apply", &DesktopSettingsControls::Apply)
            .op("RestoreDefaults", &DesktopSettingsControls::RestoreDefaults);
        return true;
    }();
    (void)once;
}

}  // namespace vandor
