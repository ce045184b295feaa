#pragma once

#include <SDL.h>

#include <optional>

#include "platform/input.hpp"
#include "platform/math.hpp"

namespace vandor {

class Engine;
class UiInteraction;
class UiLayout;

// What the window front does itself with an event.
enum class FrontAction { None, Quit, ToggleOverlay, Screenshot, Redisplay };

// Turns SDL's mouse, keyboard and game-controller events into the engine's Input (through its
// ControlMapper, so the player's key bindings and hold-or-toggle choices apply), the UI's
// pointer events, the touch screen's fingers and the touch count. In look mode (asked for by the
// game) the pointer is captured, mouse motion turns the view and the buttons work their bound
// actions; otherwise the left button taps the UI and counts as one touch while held. The pause key
// presses Escape's shortcut too. Esc releases a captured pointer until the next click in the
// window, so the mouse is never trapped.
class SdlInput {
  public:
    // Mouse degrees per pixel at the default sensitivity; stick degrees per second at full tilt.
    static constexpr float kDegreesPerPixel = 0.1f;
    static constexpr float kStickDegreesPerSecond = 180.0f;

    explicit SdlInput(SDL_Window* window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts a frame's input: what happened last frame is forgotten, look mode applied.
    void begin_frame(Engine& engine);
    // One event. `pixel_ratio` turns window units into drawable pixels (high-DPI screens).
    FrontAction handle(const SDL_Event& event, Engine& engine, const UiLayout& layout,
                       UiInteraction& ui, Vec2 pixel_ratio);
    // After the events: held keys and sticks become walking, running and turning.
    void end_events(Engine& engine, float real_delta);
    // The settings that shape mouse look.
    void set_look(float factor, bool invert_y) {
        look_factor_ = factor;
        invert_y_ = invert_y;
    }

  private:
    bool captured(const Engine& engine) const;
    void look_by(Engine& engine, Vec2 degrees) const;
    // A key the UI hears (a shortcut), and the frame's pressed keys.
    static void press_ui_key(Engine& engine, const UiLayout& layout, UiInteraction& ui, Key key);

    SDL_Window* window_;
    SDL_GameController* controller_ = nullptr;
    float look_factor_ = 1.0f;
    bool invert_y_ = false;
    bool capture_released_ = false;  // Esc gave the pointer back while the game wants look mode
    bool was_look_mode_ = false;
    bool trigger_held_ = false;
    bool pad_aim_held_ = false;
};

// The key a scene can name for an SDL key, if any.
std::optional<Key> key_from_sdl(SDL_Keycode code);

}  // namespace vandor
