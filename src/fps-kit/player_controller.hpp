#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class CharacterController;

// The player's body: walks, runs and jumps on its CharacterController from the frame's input,
// turns with mouse look (the body turns left and right, the eye camera up and down), and takes
// and gives back the mouse pointer as the player gains and loses control (no dialog, time
// running). Its object is the player's root (`Player` of the sequencer); the camera tagged
// MainCamera is a child of it, at eye height.
class PlayerController : public Component {
  public:
    float walk_speed = 4.0f;   // units per second
    float run_speed = 7.0f;
    float jump_speed = 5.0f;   // upward, at take-off
    float eye_height = 0.7f;   // of the camera above the body's centre
    // Up and down look limit, degrees from level.
    float max_pitch = 80.0f;

    // Where the player sees from and looks along.
    Vec3 eye_position() const;
    Vec3 view_direction() const;
    // Horizontal speed of the last frame, units per second: enemies aim worse at a moving target.
    float speed() const { return speed_; }
    // Turns body and view so that the view looks at `point`.
    void look_at(const Vec3& point);
    // Walking input for scripted play (forward, right, each -1..1), used instead of the frame's
    // input while set.
    void set_scripted_move(const Vec2& move) { scripted_move_ = move; }

    // The live player of the scene (active, enabled), or null.
    static PlayerController* live(const Engine& engine);

  protected:
    void start() override;
    void update() override;
    void on_disable() override;

  private:
    GameObject* eye() const;
    void apply_look(const Vec2& degrees);
    void walk(double dt);
    void update_pointer_capture();

    float yaw_ = 0.0f;    // degrees about the world's up axis
    float pitch_ = 0.0f;  // degrees, positive looks down
    float vertical_speed_ = 0.0f;
    float speed_ = 0.0f;
    std::optional<Vec2> scripted_move_;
};

void register_player_controller();

}  // namespace vandor
