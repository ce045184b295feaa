/*
 * Reads and writes integer settings through one table and turns them into values the program uses:
 * look multipliers, sound gains, touch control visibility and the window to open. An access finds
 * its row by enumerator, uses the preference under that row's key and, except in stored, applies
 * the row's range. The raw value is kept apart from the corrected one so that log_refused_settings
 * and choose_window_geometry can notice and report a bad entry that get would quietly replace.
 */
#include "platform/desktop_settings.hpp"

#include <algorithm>

#include "platform/log.hpp"
#include "platform/prefs.hpp"

namespace vandor {

namespace {

// Both the table default and the divisor of the mouse and touch look factors, so an untouched
// setting gives exactly 1.
constexpr int kDefaultSensitivity = 50;

std::string size_text(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

const std::array<DesktopSettingInfo, kDesktopSettingCount>& desktop_setting_table() {
    // Rows hold setting, key, default, minimum and maximum. They must follow the enum's order,
    // because desktop_setting_info indexes by enumerator value; a missing row would leave a null
    // key at the end.
    static const std::array<DesktopSettingInfo, kDesktopSettingCount> kTable = {{
        {DesktopSetting::MouseSensitivity, "desktop.mouse_sensitivity", kDefaultSensitivity, 1,
         100},
        {DesktopSetting::InvertY, "desktop.invert_y", 0, 0, 1},
        {DesktopSetting::FieldOfView, "desktop.field_of_view", 70, 50, 110},
        {DesktopSetting::MasterVolume, "desktop.master_volume", 100, 0, 100},
        {DesktopSetting::MusicVolume, "desktop.music_volume", 70, 0, 100},
        {DesktopSetting::EffectsVolume, "desktop.effects_volume", 100, 0, 100},
        {DesktopSetting::WindowMode, "desktop.window_mode", 0, 0, 1},
        {DesktopSetting::ResolutionWidth, "desktop.resolution_width", 0, 0, 16384},
        {DesktopSetting::ResolutionHeight, "desktop.resolution_height", 0, 0, 16384},
        {DesktopSetting::ResolutionScale, "desktop.resolution_scale", 100, 50, 100},
        {DesktopSetting::Difficulty, "desktop.difficulty", 1, 0, 2, OutOfRange::Refused},
        {DesktopSetting::AdvertPlaceholders, "desktop.advert_placeholders", 1, 0, 1},
        {DesktopSetting::CrouchToggle, "desktop.crouch_toggle", 0, 0, 1},
        {DesktopSetting::AimToggle, "desktop.aim_toggle", 0, 0, 1},
        {DesktopSetting::ZoomSensitivity, "desktop.zoom_sensitivity", 100, 10, 200},
        {DesktopSetting::TouchControls, "desktop.touch_controls",
         static_cast<int>(TouchControlsMode::Auto), 0, 2, OutOfRange::Refused},
        {DesktopSetting::TouchLookSensitivity, "desktop.touch_look_sensitivity",
         kDefaultSensitivity, 1, 100},
    }};
    return kTable;
}

const DesktopSettingInfo& desktop_setting_info(DesktopSetting setting) {
    return desktop_setting_table()[static_cast<std::size_t>(setting)];
}

int DesktopSettings::stored(DesktopSetting setting) const {
    const DesktopSettingInfo& info = desktop_setting_info(setting);
    return prefs_.get_int(info.key, info.default_value);
}

int DesktopSettings::get(DesktopSetting setting) const {
    const DesktopSettingInfo& info = desktop_setting_info(setting);
    const int value = stored(setting);
    // A difficulty of 7 becomes the default 1, not the nearest end 2, while a master volume of 130
    // is held to 100.
    if (info.out_of_range == OutOfRange::Refused && (value < info.min || value > info.max))
        return info.default_value;
    return std::clamp(value, info.min, info.max);
}

void DesktopSettings::set(DesktopSetting setting, int value) {
    const DesktopSettingInfo& info = desktop_setting_info(setting);
    // Clamps whatever the out_of_range policy is, so setting difficulty 7 stores 2 and a refused
    // value cannot be written from here.
    prefs_.set_int(info.key, std::clamp(value, info.min, info.max));
}

void DesktopSettings::restore_defaults() {
    for (const DesktopSettingInfo& info : desktop_setting_table())
        prefs_.set_int(info.key, info.default_value);
}

const char* difficulty_name(int difficulty) {
    static constexpr const char* kNames[] = {"Easy", "Normal", "Hard"};
    const DesktopSettingInfo& info = desktop_setting_info(DesktopSetting::Difficulty);
    // Also keeps the index inside kNames, whose three names must match the table's range 0 to 2;
    // -1 gives Normal.
    if (difficulty < info.min || difficulty > info.max) difficulty = info.default_value;
    return kNames[difficulty];
}

void log_refused_settings(const DesktopSettings& settings, Log& log) {
    for (const DesktopSettingInfo& info : desktop_setting_table()) {
        if (info.out_of_range != OutOfRange::Refused) continue;
        // The raw value is needed, since get would already have put the default in its place. A
        // key never written reads as its default and logs nothing.
        const int value = settings.stored(info.setting);
        if (value >= info.min && value <= info.max) continue;
        log.line(std::string("Saved ") + info.key + " " + std::to_string(value) + " is outside " +
                 std::to_string(info.min) + " to " + std::to_string(info.max) + "; playing with " +
                 std::to_string(info.default_value));
    }
}

float DesktopSettings::look_factor() const {
    // Sensitivity 100 gives 2 and 1 gives 0.02; the cast keeps the division from dropping the
    // fraction.
    return static_cast<float>(get(DesktopSetting::MouseSensitivity)) / kDefaultSensitivity;
}

float DesktopSettings::zoom_look_factor() const {
    return static_cast<float>(get(DesktopSetting::ZoomSensitivity)) / 100.0f;
}

float DesktopSettings::touch_look_factor() const {
    return static_cast<float>(get(DesktopSetting::TouchLookSensitivity)) / kDefaultSensitivity;
}

bool DesktopSettings::touch_controls_shown(bool touch_screen_present) const {
    switch (static_cast<TouchControlsMode>(get(DesktopSetting::TouchControls))) {
        case TouchControlsMode::On:
            return true;
        case TouchControlsMode::Off:
            return false;
        // Auto lands here and follows the platform's report.
        default:
            return touch_screen_present;
    }
}

float DesktopSettings::music_gain() const {
    // Two percentages multiply to at most 10000, so master 50 and music 70 give 3500 and a gain of
    // 0.35. A master of 0 silences the music.
    return get(DesktopSetting::MasterVolume) * get(DesktopSetting::MusicVolume) / 10000.0f;
}

float DesktopSettings::effects_gain() const {
    return get(DesktopSetting::MasterVolume) * get(DesktopSetting::EffectsVolume) / 10000.0f;
}

WindowGeometry choose_window_geometry(const DesktopSettings& settings, const WindowRequest& request,
                                      const DisplayModes& display, Log& log) {
    const WindowGeometry desktop{WindowMode::Windowed, display.desktop_width,
                                 display.desktop_height};
    // Read raw, because get would clamp a mode of 2 to 1 and the unknown value would pass as full
    // screen.
    const int saved_mode = settings.stored(DesktopSetting::WindowMode);
    WindowGeometry g;
    if (request.fullscreen) {
        g.mode = WindowMode::Fullscreen;
    } else if (saved_mode == 0 || saved_mode == 1) {
        g.mode = static_cast<WindowMode>(saved_mode);
    } else {
        log.line("Saved window mode " + std::to_string(saved_mode) +
                 " is not 0 (window) or 1 (full screen); using a window of the desktop size " +
                 size_text(desktop.width, desktop.height));
        return desktop;
    }

    // A size from the command line (one side may be left to the default), else the saved one.
    const bool requested = request.width || request.height;
    const int saved_w = settings.get(DesktopSetting::ResolutionWidth);
    const int saved_h = settings.get(DesktopSetting::ResolutionHeight);
    // Both sides are needed: a saved 1920 by 0 counts as no saved size. Negative values also end
    // here, as get raises them to 0.
    const bool saved = !requested && saved_w > 0 && saved_h > 0;
    if (!requested && !saved) {
        if (g.mode == WindowMode::Fullscreen) return {g.mode, desktop.width, desktop.height};
        // Each side is limited on its own, so a 1024x768 desktop gets a 1024x720 window.
        return {g.mode, std::min(kDefaultWindowWidth, desktop.width),
                std::min(kDefaultWindowHeight, desktop.height)};
    }
    // Asking for width 1600 alone gives 1600x720.
    g.width = requested ? request.width.value_or(kDefaultWindowWidth) : saved_w;
    g.height = requested ? request.height.value_or(kDefaultWindowHeight) : saved_h;
    const std::string origin = requested ? "Requested" : "Saved";
    if (g.mode == WindowMode::Fullscreen) {
        // The desktop size is accepted even when the mode list leaves it out.
        const bool offered = (g.width == desktop.width && g.height == desktop.height) ||
                             std::find(display.modes.begin(), display.modes.end(),
                                       std::pair(g.width, g.height)) != display.modes.end();
        if (!offered) {
            log.line(origin + " full-screen size " + size_text(g.width, g.height) +
                     " is not offered by the display; using the desktop size " +
                     size_text(desktop.width, desktop.height));
            return {g.mode, desktop.width, desktop.height};
        }
        return g;
    }
    // A window size asked for on the command line is taken as it is (a screenshot at an exact
    // size on a smaller virtual display, say).
    if (!requested && (g.width > desktop.width || g.height > desktop.height)) {
        // One side too large is enough: a saved 1280x1200 on a 1920x1080 desktop opens a 1920x1080
        // window.
        log.line("Saved window size " + size_text(g.width, g.height) +
                 " does not fit the display; using the desktop size " +
                 size_text(desktop.width, desktop.height));
        return desktop;
    }
    return g;
}

}  // namespace vandor
