#pragma once

#include <optional>

#include "fps-kit/hands_input.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class CharacterController;
class Input;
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
// otherwise. Held crouch lowers the body and the eye and slows the walk; let go, the player
// stands up only where there is room above. Held aim looks down the drawn gun's sights: the eye
// camera zooms by the gun's aim_zoom, the view turns slower (by the zoom, times the zoomed-aim
// sensitivity setting) and the body walks slower. Both steady the
// aim (spread_factor).
class PlayerController : public Component {
  public:
    float walk_speed = 4.0f;  // units per second
    float run_speed = 7.0f;
    float jump_speed = 5.0f;  // upward, at take-off
    float gravity = 18.0f;    // units per second squared, heavier than the world's for snappy jumps
    // The eye camera and its height above the body's centre.
    ObjectRef eye;
    float eye_height = 0.7f;
    // Crouched: the body's height end to end, the eye's height above the body's centre, and the
    // share of the walking pace.
    float crouch_height = 1.1f;
    float crouch_eye_height = 0.45f;
    float crouch_pace = 0.5f;
    // Aiming down the sights: the share of the walking pace.
    float aim_pace = 0.6f;

    // Where the player sees from and looks along: the eye camera's, or the body's without one.
    Vec3 eye_position() const;
    Vec3 view_direction() const;
    // Horizontal speed of the last step, units per second: enemies aim worse at a moving target.
    float speed() const { return speed_; }
    bool in_control() const { return in_control_; }
    bool crouched() const { return crouched_; }
    // The eye's height above the body's centre as the player stands or crouches now.
    float current_eye_height() const { return crouched_ ? crouch_eye_height : eye_height; }
    // The share of its standing height the body shows now: a crouched player is a smaller
    // target, which enemies hit less often.
    float shown_height_share() const;
    bool aiming() const { return aiming_; }
    // How far shots stray, as a share of standing still and firing from the hip: wider on the
    // move, narrower crouched or aiming.
    float spread_factor() const;
    // Turns the view so that it looks at `point`.
    void look_at(const Vec3& point);
    // Turns the view to `heading` (degrees about the up axis, 0 along +Z), looking level.
    void face_heading(float heading);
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
    void update_stance(const Input& input);
    void set_crouched(bool down);
    bool room_to_stand() const;
    // The drawn gun's magnification while aiming, 1 otherwise.
    float zoom();
    // How much of the mouse's movement turns the view: aimed, the zoom slows it and the player's
    // zoomed-aim sensitivity scales it.
    float turn_scale();

    float vertical_speed_ = 0.0f;
    float speed_ = 0.0f;
    bool in_control_ = false;
    bool crouched_ = false;
    bool aiming_ = false;
    float stand_height_ = 1.8f;
    std::optional<Vec2> scripted_move_;
    // Presses since the last physics step, for the next one.
    HandsInput hands_input_;
    bool jump_pressed_ = false;
    Ref<WeaponSwitcher> hands_;
};

void register_player_controller();

}  // namespace vandor
