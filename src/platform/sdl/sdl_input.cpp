/*
 * Turns SDL events and polled controller state into the engine's input, its control mapper and the
 * UI. A frame runs begin_frame, then handle for each event, then end_events. Presses and releases
 * are passed on as their events arrive, while movement, running, the triggers and stick look are
 * worked out once in end_events from what is held at that moment. Whether the mouse is captured
 * decides if its motion and buttons steer the game or work the UI. What concerns the program
 * rather than the game, such as quitting or a screenshot, goes back to the caller as a
 * FrontAction.
 */
#include "platform/sdl/sdl_input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/ui_interaction.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

namespace {

constexpr float kStickDeadZone = 0.2f;

// Rescales what lies beyond the dead zone so that the value starts from 0 at its edge instead of
// jumping to 0.2: a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The clamp is for the negative
// end, where SDL's -32768 divided by 32767 falls just below -1.
float stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    return std::clamp((v - std::copysign(kStickDeadZone, v)) / (1.0f - kStickDeadZone), -1.0f,
                      1.0f);
}

// Holds only while the Key values of a run are consecutive and in SDL's order: SDLK_d is 3 past
// SDLK_a, so it becomes the key 3 past Key::A. Reordering the letters, digits or function keys in
// Key would break the mapping without a compile error.
Key offset_key(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

std::optional<Key> mouse_button_key(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Key::MouseLeft;
        case SDL_BUTTON_RIGHT:
            return Key::MouseRight;
        case SDL_BUTTON_MIDDLE:
            return Key::MouseMiddle;
        case SDL_BUTTON_X1:
            return Key::Mouse4;
        case SDL_BUTTON_X2:
            return Key::Mouse5;
        default:
            return std::nullopt;
    }
}

// Wheel notches beyond this in one event are one flick, not a dozen weapon changes.
constexpr int kMostWheelNotches = 3;

// The game controller's buttons, fixed: A jump, B crouch, X reload, Y flashlight, the shoulders
// the weapons (the triggers aim and fire; Start pauses).
std::optional<Action> pad_action(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Action::Jump;
        case SDL_CONTROLLER_BUTTON_B:
            return Action::Crouch;
        case SDL_CONTROLLER_BUTTON_X:
            return Action::Reload;
        case SDL_CONTROLLER_BUTTON_Y:
            return Action::Flashlight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Action::PreviousWeapon;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Action::NextWeapon;
        default:
            return std::nullopt;
    }
}

// A finger event of SDL's, positions 0..1 across the window, to the touch screen.
void feed_finger(const SDL_TouchFingerEvent& event, TouchScreen& screen) {
    // Finger ids count from 0 on each touch device; the device's id keeps two screens apart.
    const std::int64_t id = static_cast<std::int64_t>(event.fingerId) ^
                            (static_cast<std::int64_t>(event.touchId) << 32);
    const Vec2 at(event.x, event.y);
    if (event.type == SDL_FINGERDOWN)
        screen.press(id, at);
    else if (event.type == SDL_FINGERMOTION)
        screen.move(id, at);
    else if (event.type == SDL_FINGERUP)
        screen.lift(id);
}

}  // namespace

// Goes by keycode, so by what the keyboard layout puts on a key and not by where the key sits.
// Keys without a counterpart give nullopt, which callers take as a key to ignore.
std::optional<Key> key_from_sdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return offset_key(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return offset_key(Key::Digit0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return offset_key(Key::F1, code - SDLK_F1);
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

namespace {

// The keys and mouse buttons down at this moment, as SDL last heard of them.
std::vector<Key> keys_held_now() {
    std::vector<Key> down;
    int count = 0;
    const Uint8* keyboard = SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code) {
        if (!keyboard[code]) continue;
        // SDL's state array is indexed by scancode, the physical key, so each one goes through the
        // current layout first to match the keycodes that key events carry.
        if (const auto key = key_from_sdl(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code))))
            down.push_back(*key);
    }
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    // SDL numbers the buttons from 1 and SDL_BUTTON turns a number into its bit in the mask, so
    // left is tested as bit 0 and X2, number 5, as bit 4.
    for (Uint8 button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button)
        if (buttons & SDL_BUTTON(button))
            if (const auto key = mouse_button_key(button)) down.push_back(*key);
    return down;
}

}  // namespace

SdlInput::SdlInput(SDL_Window* window) : window_(window) {
    // Once this subsystem runs, SDL also reports controllers that were already plugged in as added
    // devices, so handle opens those the same way as ones connected later.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The controller has to be closed before its subsystem is shut down, and the pointer is given back
// to the desktop.
SdlInput::~SdlInput() {
    if (controller_) SDL_GameControllerClose(controller_);
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Capture needs all of these at once: the game wants mouse look, touch controls are off, the
// player has not let go with Escape, and the window has the keyboard focus. It is worked out
// afresh at each call, so a change made by one event already counts for the next one.
bool SdlInput::captured(const Engine& engine) const {
    return engine.input().look_mode() && !engine.input().touch_controls() && !capture_released_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

// Adds to the frame's look instead of replacing it, so several mouse motions and the right stick
// sum up. Callers pass positive y for up; inversion and sensitivity are applied only here.
void SdlInput::look_by(Engine& engine, Vec2 degrees) const {
    engine.input().look += Vec2(degrees.x, invert_y_ ? -degrees.y : degrees.y) * look_factor_;
}

void SdlInput::begin_frame(Engine& engine) {
    // The engine clears the last frame's presses at its end, so presses a play script makes
    // before a frame reach it here too.
    Input& input = engine.input();
    // Acts only on the frame where look mode comes on. Later frames leave capture_released_ alone,
    // or Escape could not keep the pointer free.
    if (input.look_mode() && !was_look_mode_) {
        capture_released_ = false;  // asked for again
        // Keys went to the menus until now: a move held through the play tap walks at once.
        engine.controls().take_up_held_keys(keys_held_now(), input);
    }
    was_look_mode_ = input.look_mode();
    const bool capture = captured(engine);
    // SDL's mode is switched only when it differs from what is wanted, so the call is not repeated
    // every frame.
    if (static_cast<bool>(SDL_GetRelativeMouseMode()) != capture)
        SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

FrontAction SdlInput::handle(const SDL_Event& event, Engine& engine, const UiLayout& layout,
                             UiInteraction& ui, Vec2 pixel_ratio) {
    Input& input = engine.input();
    // Taken once before the event is dealt with, so Escape below still sees the state from before
    // it releases the pointer.
    const bool look = captured(engine);
    switch (event.type) {
        case SDL_QUIT:
            return FrontAction::Quit;
        case SDL_KEYDOWN: {
            // Auto-repeat is dropped, so a key held down counts as one press.
            if (event.key.repeat) break;
            const SDL_Keycode code = event.key.keysym.sym;
            // These two return before the UI and the controls are told, so neither sees them
            // pressed.
            if (code == SDLK_F3) return FrontAction::ToggleOverlay;
            if (code == SDLK_F12) return FrontAction::Screenshot;
            const auto key = key_from_sdl(code);
            if (!key) break;
            // Escape frees the pointer and still goes on to the UI as a key press.
            if (*key == Key::Escape && look) capture_released_ = true;
            press_ui_key(engine, layout, ui, *key);
            // A key bound to Pause reaches the UI twice, as itself and as Escape, and is kept from
            // the control mapper. Escape is excluded, as it was already sent above.
            if (engine.controls().bindings().action_on(*key) == Action::Pause &&
                *key != Key::Escape)
                press_ui_key(engine, layout, ui, Key::Escape);  // the pause button's shortcut
            else if (input.look_mode())
                engine.controls().key_down(*key, input);
            break;
        }
        case SDL_KEYUP:
            // Releases are passed on outside look mode too; otherwise a key pressed in the game
            // and let go in a menu would stay held.
            if (const auto key = key_from_sdl(event.key.keysym.sym))
                engine.controls().key_up(*key, input);
            break;
        case SDL_MOUSEMOTION:
            // SDL makes mouse events of a touch screen's fingers too; the fingers' own events
            // work the UI and the touch controls, so these would work them twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Relative motion turns the view, with y negated because SDL counts it downwards.
            // Otherwise the absolute position is scaled from window units to the layout's pixels:
            // at a ratio of 2, (100, 50) becomes (200, 100).
            if (look)
                look_by(engine, Vec2(static_cast<float>(event.motion.xrel),
                                     -static_cast<float>(event.motion.yrel)) *
                                    kDegreesPerPixel);
            else
                ui.pointer_moved(
                    engine, layout,
                    Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) *
                        pixel_ratio);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // a finger, heard as one
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const auto key = mouse_button_key(event.button.button);
            if (!key) break;
            // Comes before the checks on capture, so a button pressed while captured is released
            // even if the pointer has been freed since.
            if (!down) engine.controls().key_up(*key, input);
            if (down) input.keys_pressed.push_back(*key);  // a Controls page listening hears it
            if (look) {
                if (down) engine.controls().key_down(*key, input);
                break;
            }
            if (*key != Key::MouseLeft) break;
            // This click is used up by the recapture: it neither fires nor presses anything in the
            // UI. SDL's relative mode itself follows at the next begin_frame.
            if (down && engine.input().look_mode() && capture_released_) {
                capture_released_ = false;  // a click takes the pointer back into the game
                break;
            }
            const Vec2 at =
                Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) *
                pixel_ratio;
            if (down)
                ui.pointer_pressed(engine, layout, at);
            else
                ui.pointer_released(engine, layout, at);
            // Outside capture the left button stands in for a single finger, down or up.
            engine.device().set_touch_count(down ? 1 : 0);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.y == 0) break;
            const Key notch = event.wheel.y > 0 ? Key::WheelUp : Key::WheelDown;
            // One entry per event, however far the wheel turned, and also without capture, so
            // menus can hear the wheel.
            input.keys_pressed.push_back(notch);
            if (!look) break;
            // A wheel sends no release, so each notch is a full press and release. A turn of 2
            // gives two pairs, a turn of 5 only three.
            for (int i = 0; i < std::min(std::abs(event.wheel.y), kMostWheelNotches); ++i) {
                engine.controls().key_down(notch, input);
                engine.controls().key_up(notch, input);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            feed_finger(event.tfinger, engine.device().touch_screen());
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Only the first controller is used; others are ignored while it is open. Here `which`
            // is a device index, but in the removal event it is an instance id, hence the lookup
            // below.
            if (!controller_) controller_ = SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ &&
                event.cdevice.which ==
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_))) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                // Start acts as Escape for the UI, on the press alone; its release is swallowed.
                if (down) press_ui_key(engine, layout, ui, Key::Escape);
                break;
            }
            const auto action = pad_action(event.cbutton.button);
            if (!action) break;
            if (down)
                engine.controls().action_down(*action, input);
            else
                engine.controls().action_up(*action, input);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) return FrontAction::Redisplay;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Everything held is let go, pointer, fingers and controls alike, so nothing goes
                // on acting while another window has the focus.
                ui.cancel();
                engine.device().set_touch_count(0);
                engine.device().touch_screen().lift_all();
                engine.controls().release_all(input);
            }
            break;
        default:
            break;
    }
    return FrontAction::None;
}

void SdlInput::end_events(Engine& engine, float real_delta) {
    Input& input = engine.input();
    ControlMapper& controls = engine.controls();
    Vec2 move = controls.held_move();
    // Set anew from the keys each frame, so the stick button below can only add to it and running
    // ends once both are let go.
    input.run = controls.running();
    if (controller_) {
        // Changes only, as the keys do, so that a held state set otherwise (a play script's)
        // stays until the control moves.
        const auto follow = [&](bool now, bool& was, Action action) {
            if (now && !was) controls.action_down(action, input);
            if (!now && was) controls.action_up(action, input);
            was = now;
        };
        // Triggers are analogue from 0 to 32767, so just under half way counts as pressed.
        follow(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16000,
               pad_aim_held_, Action::Aim);
        follow(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16000,
               trigger_held_, Action::Fire);
        // Adds to the keys' movement, so both work together; SDL's stick y grows downwards and is
        // negated to make forward positive.
        move += Vec2(stick(controller_, SDL_CONTROLLER_AXIS_LEFTX),
                     -stick(controller_, SDL_CONTROLLER_AXIS_LEFTY));
        input.run =
            input.run || SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_LEFTSTICK);
        // A stick gives a speed, not a distance, so it is multiplied by the frame's real seconds
        // to turn equally fast at any frame rate.
        look_by(engine, Vec2(stick(controller_, SDL_CONTROLLER_AXIS_RIGHTX),
                             -stick(controller_, SDL_CONTROLLER_AXIS_RIGHTY)) *
                            kStickDegreesPerSecond * real_delta);
    }
    // Keeps diagonals and keys plus stick from being faster than one direction: (1, 1) becomes
    // about (0.71, 0.71). Shorter moves stay as they are, so a half-tilted stick still walks
    // slowly, and a zero vector is never normalized.
    if (glm::length(move) > 1.0f) move = glm::normalize(move);
    input.move = move;
}

// Records the press in the frame's input as well as handing it to the UI, so code that reads
// keys_pressed sees made-up presses, such as Start's Escape, like real ones.
void SdlInput::press_ui_key(Engine& engine, const UiLayout& layout, UiInteraction& ui, Key key) {
    engine.input().keys_pressed.push_back(key);
    ui.key_pressed(engine, layout, key);
}

}  // namespace vandor
