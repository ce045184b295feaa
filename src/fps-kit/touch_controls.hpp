#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fps-kit/touch_layout.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/touch_screen.hpp"

namespace vandor {

class GameObject;

// The on-screen controls of a touch screen, on the level's touch-controls object: a thumb landing
// in the left half puts a movement stick there (pushed to its rim, the player runs); a finger
// dragged in the right half turns the view; the buttons (see TouchLayout) work fire and aim while
// held, and crouch, jump, reload and the next weapon, through the same actions as the keys, so
// that the hold-or-toggle settings apply. Every finger is its own control, so the player walks,
// looks and fires at once. Pause stays the level's pause button.
//
// The controls show while their object is active, the player is in play (not behind a dialog, the
// pause or a death) and the "Touch controls" setting says so (auto: once the platform has a touch
// screen); while they show, the pointer is not captured. Hidden, they let go of everything they
// held. They draw as children they make of their object.
class TouchControls : public Component, public FingerListener {
  public:
    // The view's turn per pixel a finger drags, at the default touch look sensitivity.
    float degrees_per_pixel = 0.15f;
    // Canvas units at the bottom of the screen the buttons stay above, clear of the HUD.
    float hud_clearance = 0.0f;
    Color button_color{1.0f, 1.0f, 1.0f, 0.22f};
    Color held_color{1.0f, 0.85f, 0.35f, 0.55f};

    // The controls are on the screen and take fingers.
    bool shown() const;
    // Whether the button is held by a finger now.
    bool held(TouchButton button) const;

    void finger_down(const TouchPoint& finger) override;
    void finger_moved(const TouchPoint& finger, Vec2 from) override;
    void finger_up(const TouchPoint& finger) override;

  protected:
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;

  private:
    enum class Role { Stick, Look, Button };
    struct Hold {
        std::uint64_t serial;
        Role role;
        TouchButton button;
    };

    const TouchLayout& layout();
    Vec2 to_pixels(Vec2 position) { return position * layout().screen(); }
    std::vector<Hold>::iterator hold_of(std::uint64_t serial);
    void push_stick(Vec2 pixel);
    void let_go(const Hold& hold);
    void let_go_all();
    void make_pieces();
    void paint();
    void place(GameObject& piece, const TouchCircle& circle, float units_per_pixel);

    std::optional<TouchLayout> layout_;
    float laid_out_dpi_ = -1.0f;
    float laid_out_clearance_ = -1.0f;
    std::vector<Hold> holds_;
    Vec2 stick_origin_{0.0f};
    Vec2 stick_offset_{0.0f};
    bool was_shown_ = false;
    GameObject* stick_base_ = nullptr;
    GameObject* stick_knob_ = nullptr;
    std::array<GameObject*, kTouchButtonCount> buttons_{};
};

void register_touch_controls();

}  // namespace vandor
