#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vandor {

class Log;
class Prefs;

// The settings a desktop player expects beside the game's own sound, music and quality, each an
// integer preference key of ours ("desktop.*", listed in the README). Values read back from the
// store are held to their range, so a hand-edited store cannot break the game.
enum class DesktopSetting {
    MouseSensitivity,  // 1..100, 50 = 0.1 degree per mouse pixel
    InvertY,           // 0 or 1
    FieldOfView,       // vertical degrees of the player's view, 50..110
    MasterVolume,      // 0..100 percent, for all sound
    MusicVolume,       // 0..100 percent, for the music on top of the master volume
    EffectsVolume,     // 0..100 percent, for every other sound
    WindowMode,        // 0 window, 1 full screen
    ResolutionWidth,   // window or full-screen size in pixels; 0 = the default size
    ResolutionHeight,
    ResolutionScale,       // 50..100 percent of the window's pixels the 3D view is drawn at
    Difficulty,            // 0 Easy, 1 Normal, 2 Hard
    AdvertPlaceholders,    // 1: the window draws the stand-in adverts; 0: it draws none
    CrouchToggle,          // 0: crouch while the key is held; 1: each press crouches or stands
    AimToggle,             // 0: aim while the button is held; 1: each press aims or stops
    ZoomSensitivity,       // 10..200 percent of the zoomed view's turn per mouse movement
    TouchControls,         // TouchControlsMode: when the touch controls show in a level
    TouchLookSensitivity,  // 1..100, 50 = the touch look's own default turn per dragged pixel
};
inline constexpr int kDesktopSettingCount = 17;

// Auto shows the touch controls once the platform reports a touch screen.
enum class TouchControlsMode { Auto = 0, On = 1, Off = 2 };

// How a stored value outside the range is taken.
enum class OutOfRange {
    Held,     // held to the nearest end of the range
    Refused,  // not a value the game can play with: the default is used instead
};

struct DesktopSettingInfo {
    DesktopSetting setting;
    const char* key;
    int default_value;
    int min;
    int max;
    OutOfRange out_of_range = OutOfRange::Held;
};
const std::array<DesktopSettingInfo, kDesktopSettingCount>& desktop_setting_table();
const DesktopSettingInfo& desktop_setting_info(DesktopSetting setting);

enum class WindowMode { Windowed = 0, Fullscreen = 1 };

// A view of the desktop settings in the preference store. Reads are cheap (the store caches), so
// the window front reads them every frame and applies a change at once, whoever made it.
class DesktopSettings {
  public:
    explicit DesktopSettings(Prefs& prefs) : prefs_(prefs) {}

    // The stored value held to its range (a refused one: the default), or the default when the
    // key was never written.
    int get(DesktopSetting setting) const;
    // The stored value as it is, or the default when the key was never written.
    int stored(DesktopSetting setting) const;
    // Stores `value` held to the setting's range.
    void set(DesktopSetting setting, int value);
    // Writes the default of every desktop setting and touches no other key.
    void restore_defaults();

    // Multiplier on the mouse look: 1 at the default sensitivity.
    float look_factor() const;
    // Multiplier on the mouse look while aiming down the sights, on top of the zoom's own
    // slowing: 1 at the default.
    float zoom_look_factor() const;
    // Multiplier on the look by dragging a finger: 1 at the default.
    float touch_look_factor() const;
    // Whether the touch controls show, given whether the platform has a touch screen.
    bool touch_controls_shown(bool touch_screen_present) const;
    // 0..1 gains: master times music, master times effects.
    float music_gain() const;
    float effects_gain() const;

  private:
    Prefs& prefs_;
};

// The name a player reads for a difficulty: "Easy", "Normal" or "Hard" (the default's name for
// any other value, as the game plays it).
const char* difficulty_name(int difficulty);

// Writes one log line for each stored value the game refuses and plays without (the default
// in its place), naming the key, the value and what is used instead.
void log_refused_settings(const DesktopSettings& settings, Log& log);

// What the display offers: its desktop size and its full-screen modes.
struct DisplayModes {
    int desktop_width = 1280;
    int desktop_height = 720;
    std::vector<std::pair<int, int>> modes;
};

// A window mode and size asked for on the command line, overriding the saved settings.
struct WindowRequest {
    bool fullscreen = false;
    std::optional<int> width;
    std::optional<int> height;
};

struct WindowGeometry {
    WindowMode mode = WindowMode::Windowed;
    int width = 1280;
    int height = 720;
    bool operator==(const WindowGeometry&) const = default;
};

inline constexpr int kDefaultWindowWidth = 1280;
inline constexpr int kDefaultWindowHeight = 720;

// The window to open: the command line's request over the saved mode and resolution. The
// default is a 1280x720 window (never larger than the desktop) or a full screen at the desktop
// size. A saved mode the game does not know, a full-screen size the display does not offer or a
// saved window size larger than the desktop falls back to the desktop size, with a log line
// saying so. A window size from the command line is used as it is.
WindowGeometry choose_window_geometry(const DesktopSettings& settings, const WindowRequest& request,
                                      const DisplayModes& display, Log& log);

}  // namespace vandor
