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

float stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    return std::clamp((v - std::copysign(kStickDeadZone, v)) / (1.0f - kStickDeadZone), -1.0f,
                      1.0f);
}

Key offset_key(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

}  // namespace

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
        default:
            return std::nullopt;
    }
}

SdlInput::SdlInput(SDL_Window* window) : window_(window) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInput::~SdlInput() {
    if (controller_) SDL_GameControllerClose(controller_);
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::captured(const Engine& engine) const {
    return engine.input().look_mode() && !capture_released_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

void SdlInput::look_by(Engine& engine, Vec2 degrees) const {
    engine.input().look += Vec2(degrees.x, invert_y_ ? -degrees.y : degrees.y) * look_factor_;
}

void SdlInput::begin_frame(Engine& engine) {
    // The engine clears the last frame's presses at its end, so presses a play script makes
    // before a frame reach it here too.
    Input& input = engine.input();
    if (input.look_mode() && !was_look_mode_) capture_released_ = false;  // asked for again
    was_look_mode_ = input.look_mode();
    const bool capture = captured(engine);
    if (static_cast<bool>(SDL_GetRelativeMouseMode()) != capture)
        SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

FrontAction SdlInput::handle(const SDL_Event& event, Engine& engine, const UiLayout& layout,
                             UiInteraction& ui, Vec2 pixel_ratio) {
    Input& input = engine.input();
    const bool look = captured(engine);
    switch (event.type) {
        case SDL_QUIT:
            return FrontAction::Quit;
        case SDL_KEYDOWN: {
            if (event.key.repeat) break;
            const SDL_Keycode code = event.key.keysym.sym;
            if (code == SDLK_F3) return FrontAction::ToggleOverlay;
            if (code == SDLK_F12) return FrontAction::Screenshot;
            if (code == SDLK_SPACE) input.jump_pressed = true;
            if (code == SDLK_r) input.reload_pressed = true;
            if (code >= SDLK_1 && code <= SDLK_5) input.weapon_pressed = code - SDLK_1;
            if (code == SDLK_c || code == SDLK_LCTRL) input.crouch = true;
            if (code == SDLK_ESCAPE && look) capture_released_ = true;
            if (const auto key = key_from_sdl(code)) {
                input.keys_pressed.push_back(*key);
                ui.key_pressed(engine, layout, *key);
            }
            break;
        }
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_c || event.key.keysym.sym == SDLK_LCTRL)
                input.crouch = false;
            break;
        case SDL_MOUSEMOTION:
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
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                input.aim = down && look;
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT) break;
            if (look) {
                if (down && !input.fire) input.fire_pressed = true;
                input.fire = down;
                break;
            }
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
            engine.device().set_touch_count(down ? 1 : 0);
            break;
        }
        case SDL_MOUSEWHEEL:
            input.weapon_scroll -= event.wheel.y;
            break;
        case SDL_CONTROLLERDEVICEADDED:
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
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    input.jump_pressed = true;
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    input.reload_pressed = true;
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    --input.weapon_scroll;
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    ++input.weapon_scroll;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    input.keys_pressed.push_back(Key::Escape);
                    ui.key_pressed(engine, layout, Key::Escape);
                    break;
                default:
                    break;
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) return FrontAction::Redisplay;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ui.cancel();
                engine.device().set_touch_count(0);
                input.fire = false;
            }
            break;
        default:
            break;
    }
    return FrontAction::None;
}

void SdlInput::end_events(Engine& engine, float real_delta) {
    Input& input = engine.input();
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; };
    Vec2 move(static_cast<float>(held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) -
                  static_cast<float>(held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)),
              static_cast<float>(held(SDL_SCANCODE_W, SDL_SCANCODE_UP)) -
                  static_cast<float>(held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)));
    input.run = held(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT);
    if (controller_) {
        // Changes only, as the keys and the button do, so that a held state set otherwise (a
        // play script's) stays until the control moves.
        const bool crouch = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_B) != 0;
        if (crouch != pad_crouch_held_) input.crouch = crouch;
        pad_crouch_held_ = crouch;
        const bool aim =
            SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16000;
        if (aim != pad_aim_held_) input.aim = aim;
        pad_aim_held_ = aim;
        move += Vec2(stick(controller_, SDL_CONTROLLER_AXIS_LEFTX),
                     -stick(controller_, SDL_CONTROLLER_AXIS_LEFTY));
        input.run =
            input.run || SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_LEFTSTICK);
        look_by(engine, Vec2(stick(controller_, SDL_CONTROLLER_AXIS_RIGHTX),
                             -stick(controller_, SDL_CONTROLLER_AXIS_RIGHTY)) *
                            kStickDegreesPerSecond * real_delta);
        const bool trigger =
            SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16000;
        if (trigger && !trigger_held_) input.fire_pressed = true;
        if (trigger != trigger_held_) input.fire = trigger;
        trigger_held_ = trigger;
    }
    if (glm::length(move) > 1.0f) move = glm::normalize(move);
    input.move = move;
}

}  // namespace vandor
