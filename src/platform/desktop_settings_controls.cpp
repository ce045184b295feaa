/*
 * Connects a settings panel to the stored desktop settings, in both directions. Each operation
 * opens a DesktopSettings over the engine's prefs, writes its change and then calls show_current,
 * which reads the settings back and refreshes the whole panel, so the controls show what the store
 * returned and not what was asked for. The slider settings sit in one table that drives showing,
 * storing and registration alike; the other settings have a text and an operation that flips or
 * steps them. Registration makes the fields and operations reachable by name.
 */
#include "platform/desktop_settings_controls.hpp"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {

using Controls = DesktopSettingsControls;

// One row ties a slider to its value text, its setting and its registered name. The controls are
// pointers to members, so the one constant table serves any panel and is applied to an instance
// with this->*.
struct SliderBinding {
    const char* name;
    SliderRef Controls::*slider;
    TextRef Controls::*value_text;
    DesktopSetting setting;
    const char* unit;  // after the number in the value text
};

// A row here is all a slider needs, beside its two fields in the class, to be shown, stored and
// registered. The value text registers under the row's name with "_value" added, as in
// "master_volume_value".
constexpr SliderBinding kSliders[] = {
    {"mouse_sensitivity", &Controls::mouse_sensitivity, &Controls::mouse_sensitivity_value,
     DesktopSetting::MouseSensitivity, ""},
    {"field_of_view", &Controls::field_of_view, &Controls::field_of_view_value,
     DesktopSetting::FieldOfView, ""},
    {"master_volume", &Controls::master_volume, &Controls::master_volume_value,
     DesktopSetting::MasterVolume, "%"},
    {"music_volume", &Controls::music_volume, &Controls::music_volume_value,
     DesktopSetting::MusicVolume, "%"},
    {"effects_volume", &Controls::effects_volume, &Controls::effects_volume_value,
     DesktopSetting::EffectsVolume, "%"},
    {"resolution_scale", &Controls::resolution_scale, &Controls::resolution_scale_value,
     DesktopSetting::ResolutionScale, "%"},
    {"zoom_sensitivity", &Controls::zoom_sensitivity, &Controls::zoom_sensitivity_value,
     DesktopSetting::ZoomSensitivity, "%"},
    {"touch_look_sensitivity", &Controls::touch_look_sensitivity,
     &Controls::touch_look_sensitivity_value, DesktopSetting::TouchLookSensitivity, ""},
};

// The sizes the resolution choice offers, in order; 0 x 0 is the default size.
constexpr std::pair<int, int> kResolutions[] = {
    {0, 0}, {1024, 768}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440},
};
// A signed count, so that step_resolution can add a step of -1 without the sum turning unsigned.
constexpr int kResolutionCount = static_cast<int>(std::size(kResolutions));

// A number that is neither On nor Off reads as "Auto", so a stray stored value still gets a text.
const char* touch_controls_text(int mode) {
    switch (static_cast<TouchControlsMode>(mode)) {
        case TouchControlsMode::On:
            return "On";
        case TouchControlsMode::Off:
            return "Off";
        default:
            return "Auto";
    }
}

// Both sides must be 0 to read as the default; 0 and 720 would come out as "0 x 720".
std::string resolution_text(int width, int height) {
    if (width == 0 && height == 0) return "Default";
    return std::to_string(width) + " x " + std::to_string(height);
}

void show_text(const TextRef& ref, std::string text) {
    if (UiText* t = ref.get()) t->text = std::move(text);
}

}  // namespace

void Controls::on_enable() {
    show_current();
}

void Controls::show_current() {
    const DesktopSettings settings(engine().prefs());
    for (const auto& [name, slider, value_text, setting, unit] : kSliders) {
        const int value = settings.get(setting);
        if (UiSlider* s = (this->*slider).get()) s->set_value(static_cast<float>(value));
        show_text(this->*value_text, std::to_string(value) + unit);
    }
    show_text(invert_y, settings.get(DesktopSetting::InvertY) != 0 ? "ON" : "OFF");
    show_text(advert_placeholders,
              settings.get(DesktopSetting::AdvertPlaceholders) != 0 ? "ON" : "OFF");
    show_text(window_mode,
              settings.get(DesktopSetting::WindowMode) == static_cast<int>(WindowMode::Fullscreen)
                  ? "Full screen"
                  : "Window");
    show_text(resolution, resolution_text(settings.get(DesktopSetting::ResolutionWidth),
                                          settings.get(DesktopSetting::ResolutionHeight)));
    show_text(difficulty, difficulty_name(settings.get(DesktopSetting::Difficulty)));
    show_text(crouch_toggle, settings.get(DesktopSetting::CrouchToggle) != 0 ? "Toggle" : "Hold");
    show_text(aim_toggle, settings.get(DesktopSetting::AimToggle) != 0 ? "Toggle" : "Hold");
    show_text(touch_controls, touch_controls_text(settings.get(DesktopSetting::TouchControls)));
}

// Stores all the assigned sliders, not just the one that moved. The sliders must already show the
// stored values, which on_enable sees to, or their own starting positions would overwrite the
// settings.
void Controls::Apply() {
    DesktopSettings settings(engine().prefs());
    // Rounds to the nearest whole number, so 49.6 is stored as 50 where a plain cast would give
    // 49. A slider that is not assigned leaves its setting alone.
    for (const auto& [name, slider, value_text, setting, unit] : kSliders)
        if (const UiSlider* s = (this->*slider).get())
            settings.set(setting, static_cast<int>(std::lround(s->value())));
    // Moves each slider from the position it was dragged to onto the whole number now stored, and
    // updates the text beside it.
    show_current();
}

// Any stored value other than 0 counts as on, so a stray 5 flips to 0 just as 1 does.
void Controls::toggle(DesktopSetting setting) {
    DesktopSettings settings(engine().prefs());
    settings.set(setting, settings.get(setting) != 0 ? 0 : 1);
    show_current();
}

void Controls::ToggleInvertY() {
    toggle(DesktopSetting::InvertY);
}

void Controls::ToggleAdvertPlaceholders() {
    toggle(DesktopSetting::AdvertPlaceholders);
}

void Controls::ToggleCrouchMode() {
    toggle(DesktopSetting::CrouchToggle);
}

void Controls::ToggleAimMode() {
    toggle(DesktopSetting::AimToggle);
}

void Controls::NextTouchControls() {
    DesktopSettings settings(engine().prefs());
    const DesktopSettingInfo& info = desktop_setting_info(DesktopSetting::TouchControls);
    // Steps past the top of the range wrap to its bottom: were the range 0 to 2, a stored 2 would
    // give 3 and so go back to 0.
    const int next = settings.get(DesktopSetting::TouchControls) + 1;
    settings.set(DesktopSetting::TouchControls, next > info.max ? info.min : next);
    show_current();
}

void Controls::ToggleWindowMode() {
    DesktopSettings settings(engine().prefs());
    // A stored number that is not Fullscreen counts as windowed, so the first toggle from it goes
    // to full screen.
    const bool fullscreen =
        settings.get(DesktopSetting::WindowMode) == static_cast<int>(WindowMode::Fullscreen);
    settings.set(DesktopSetting::WindowMode,
                 static_cast<int>(fullscreen ? WindowMode::Windowed : WindowMode::Fullscreen));
    show_current();
}

void Controls::NextResolution() {
    step_resolution(1);
}

void Controls::PreviousResolution() {
    step_resolution(-1);
}

// From a stored size that is not on offer (set by hand), next goes to the first choice and
// previous to the last.
void Controls::step_resolution(int by) {
    DesktopSettings settings(engine().prefs());
    const std::pair<int, int> current{settings.get(DesktopSetting::ResolutionWidth),
                                      settings.get(DesktopSetting::ResolutionHeight)};
    // -1 marks a stored size that is not in the table. Going forward it needs no special case,
    // because -1 + 1 is the first index.
    int at = -1;
    for (int i = 0; i < kResolutionCount; ++i)
        if (kResolutions[i] == current) at = i;
    // Going back from -1 would give (-1 - 1 + 7) % 7 = 5, the last entry but one. Starting from 0
    // gives (0 - 1 + 7) % 7 = 6, the last.
    if (at < 0 && by < 0) at = 0;
    // Adding the count keeps the sum from going below zero for a step of one. At the other end, (6
    // + 1 + 7) % 7 = 0 leads from the largest size round to the default.
    const auto& [width, height] = kResolutions[(at + by + kResolutionCount) % kResolutionCount];
    settings.set(DesktopSetting::ResolutionWidth, width);
    settings.set(DesktopSetting::ResolutionHeight, height);
    show_current();
}

void Controls::NextDifficulty() {
    step_difficulty(1);
}

void Controls::PreviousDifficulty() {
    step_difficulty(-1);
}

// Easy, Normal, Hard and round again.
void Controls::step_difficulty(int by) {
    DesktopSettings settings(engine().prefs());
    const DesktopSettingInfo& info = desktop_setting_info(DesktopSetting::Difficulty);
    const int count = info.max - info.min + 1;
    const int at = settings.get(DesktopSetting::Difficulty) - info.min;
    // The remainder of a negative number is not positive in C++, so the count is added and the
    // remainder taken again. With 3 levels, one step back from the first gives -1 % 3 = -1, then
    // (-1 + 3) % 3 = 2, the last.
    settings.set(DesktopSetting::Difficulty, info.min + ((at + by) % count + count) % count);
    show_current();
}

void Controls::RestoreDefaults() {
    DesktopSettings(engine().prefs()).restore_defaults();
    // Without this the sliders would keep their old positions, and the next Apply would store
    // those over the defaults.
    show_current();
}

void register_desktop_settings_controls() {
    // The initialiser of a local static runs once, so further calls register nothing again.
    static const bool once = [] {
        auto type = TypeRegistry::global().component<Controls>("DesktopSettingsControls");
        for (const auto& [name, slider, value_text, setting, unit] : kSliders)
            type.field(name, slider).field(std::string(name) + "_value", value_text);
        // Operations are looked up by these strings when a control is used or a call is invoked,
        // so renaming one breaks its callers without a compile error.
        type.field("invert_y", &Controls::invert_y)
            .field("window_mode", &Controls::window_mode)
            .field("resolution", &Controls::resolution)
            .field("difficulty", &Controls::difficulty)
            .field("advert_placeholders", &Controls::advert_placeholders)
            .field("crouch_toggle", &Controls::crouch_toggle)
            .field("aim_toggle", &Controls::aim_toggle)
            .field("touch_controls", &Controls::touch_controls)
            .op("Apply", &Controls::Apply)
            .op("ToggleInvertY", &Controls::ToggleInvertY)
            .op("ToggleAdvertPlaceholders", &Controls::ToggleAdvertPlaceholders)
            .op("ToggleCrouchMode", &Controls::ToggleCrouchMode)
            .op("ToggleAimMode", &Controls::ToggleAimMode)
            .op("NextTouchControls", &Controls::NextTouchControls)
            .op("ToggleWindowMode", &Controls::ToggleWindowMode)
            .op("NextResolution", &Controls::NextResolution)
            .op("PreviousResolution", &Controls::PreviousResolution)
            .op("NextDifficulty", &Controls::NextDifficulty)
            .op("PreviousDifficulty", &Controls::PreviousDifficulty)
            .op("RestoreDefaults", &Controls::RestoreDefaults);
        return true;
    }();
    (void)once;
}

}  // namespace vandor
