#pragma once

#include <optional>

#include "fps-kit/hands_input.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class CharacterController;
class MouseLook;
class WeaponSwitcher;

// The player, stepped in a fixed order whatever the scene's order of objects: once a frame,
// before physics, it reads the input and turns the view (the eye, the scene's MouseLook camera
// tagged MainCamera); then in each physics step it walks, runs and jumps on its
// CharacterController in the direction the eye now looks, and works the drawn gun of the
// WeaponSwitcher, so a shot flies along this frame's view and the step that moved the body
// brings its trigger contacts. Presses between steps wait for the next step. The eye keeps to
// the body at eye height, so whatever moves the player's root (`Player` of the sequencer) moves
// the view. It asks for mouse look while the player is in control — alive, in the level (not
// behind the story), time at full speed (no dialog, no kill camera) — and gives the pointer back
// otherwise.
class PlayerController : public Component {
  public:
    float walk_speed = 4.0f;  // units per second
    float run_speed = 7.0f;
    float jump_speed = 5.0f;  // upward, at take-off
    float gravity = 18.0f;    // units per second squared, heavier than the world's for snappy jumps
    // The eye camera and its height above the body's centre.
    ObjectRef eye;
    float eye_height = 0.7f;

    // Where the player sees from and looks along: the eye camera's, or the body's without one.
    Vec3 eye_position() const;
    Vec3 view_direction() const;
    // Horizontal speed of the last step, units per second: enemies aim worse at a moving target.
    float speed() const { return speed_; }
    bool in_control() const { return in_control_; }
    // Turns the view so that it looks at `point`.
    void look_at(const Vec3& point);
    // Walking input for scripted play (right, forward, each -1..1), used instead of the frame's
    // input while set.
    void set_scripted_move(const std::optional<Vec2>& move) { scripted_move_ = move; }

    // The live player of the scene (active, enabled), or null.
    static PlayerController* live(const Engine& engine);

  protected:
    void awake() override;
    void before_physics() override;
    void fixed_update() override;
    void on_disable() override;

  private:
    MouseLook* view() const;
    CharacterController* body() const;
    WeaponSwitcher* hands();
    void place_eye();
    bool has_control() const;
    void walk(double dt, bool jump);

    float vertical_speed_ = 0.0f;
    float speed_ = 0.0f;
    bool in_control_ = false;
    std::optional<Vec2> scripted_move_;
    // Presses since the last physics step, for the next one.
    HandsInput hands_input_;
    bool jump_pressed_ = false;
    Ref<WeaponSwitcher> hands_;
};

void register_player_controller();

}  // namespace vandor
