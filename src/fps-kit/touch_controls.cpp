/*
 * Turns fingers into stick, look and button input, and draws the controls that show it. Each
 * finger that lands on something gets a Hold keyed by its serial, and later moves and lifts find
 * their role through it. Layout and touches are worked out in screen pixels with y downward; sizes
 * become canvas units only when painting. Each update settles whether the controls show, drops the
 * holds if they have just vanished, and then paints from the same state the finger callbacks
 * change.
 */
#include "fps-kit/touch_controls.hpp"

#include <algorithm>
#include <string>

#include "platform/desktop_settings.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/render/canvas.hpp"

namespace vandor {

namespace {

// A stick nudged less than this share of its reach does not walk, so a resting thumb stands.
constexpr float kStickDeadZone = 0.12f;
constexpr float kKnobShare = 0.45f;   // the knob's radius, of the stick's reach
constexpr float kLabelShare = 0.42f;  // a label's letters, of its button's radius

// Window pixels per canvas unit of the canvas `object` lies on.
float canvas_scale(const GameObject& object, Vec2 screen) {
    // The Canvas is looked for on the topmost ancestor only; without one there, the default fit
    // for the screen size is used.
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    const Canvas* canvas = root->get_component<Canvas>();
    return canvas ? CanvasFrame::fit(screen, canvas->reference_resolution, canvas->match()).scale
                  : CanvasFrame::fit(screen).scale;
}

}  // namespace

bool TouchControls::shown() const {
    const Device& device = engine().device();
    // Only while the player is in play: not over the result dialogs, the pause or a death.
    return is_active_and_enabled() && engine().input().look_mode() &&
           DesktopSettings(engine().prefs()).touch_controls_shown(device.touch_screen_present());
}

// Searches the live holds instead of keeping a flag, so a button under two fingers counts as held
// until both are gone.
bool TouchControls::held(TouchButton button) const {
    return std::any_of(holds_.begin(), holds_.end(),
                       [&](const Hold& h) { return h.role == Role::Button && h.button == button; });
}

const TouchLayout& TouchControls::layout() {
    const Device& device = engine().device();
    const Vec2 screen = device.screen_pixels();
    const float clearance = hud_clearance * canvas_scale(game_object(), screen);
    // The layout is built on first use and again when the screen size, the density or the
    // clearance in pixels changes. The clearance is compared after scaling, so a new canvas scale
    // also triggers a rebuild.
    if (!layout_ || layout_->screen() != screen || laid_out_dpi_ != device.screen_dpi() ||
        laid_out_clearance_ != clearance) {
        layout_.emplace(screen, device.screen_dpi(), clearance);
        laid_out_dpi_ = device.screen_dpi();
        laid_out_clearance_ = clearance;
    }
    return *layout_;
}

std::vector<TouchControls::Hold>::iterator TouchControls::hold_of(std::uint64_t serial) {
    return std::find_if(holds_.begin(), holds_.end(),
                        [&](const Hold& h) { return h.serial == serial; });
}

void TouchControls::finger_down(const TouchPoint& finger) {
    if (!shown()) return;
    Input& input = engine().input();
    const Vec2 at = to_pixels(finger.position);
    // Buttons are tested before the halves of the screen, so a touch on a button never starts a
    // stick or a look.
    if (const std::optional<TouchButton> button = layout().button_at(at)) {
        holds_.push_back({finger.serial, Role::Button, *button});
        engine().controls().action_down(touch_button_action(*button), input);
    } else if (finger.position.x < 0.5f) {
        // One stick: a second thumb on the left while it is held does nothing.
        if (std::any_of(holds_.begin(), holds_.end(),
                        [](const Hold& h) { return h.role == Role::Stick; }))
            return;
        // The button in a stick or look hold is only a filler: held() and let_go() check the role
        // before they read it.
        holds_.push_back({finger.serial, Role::Stick, TouchButton::Fire});
        // The origin must be set first, because push_stick measures the thumb's offset from it.
        stick_origin_ = at;
        push_stick(at);
    } else {
        holds_.push_back({finger.serial, Role::Look, TouchButton::Fire});
    }
}

void TouchControls::finger_moved(const TouchPoint& finger, Vec2 from) {
    const auto hold = hold_of(finger.serial);
    if (hold == holds_.end()) return;
    if (hold->role == Role::Stick) return push_stick(to_pixels(finger.position));
    if (hold->role != Role::Look) return;  // a button stays held wherever the finger slides
    const Vec2 dragged = to_pixels(finger.position) - to_pixels(from);
    const float factor = degrees_per_pixel * DesktopSettings(engine().prefs()).touch_look_factor();
    // Added up, so several moves before the look is consumed all count. Pixels run downward, hence
    // the flipped y: a drag of (10, -20) pixels at 0.15 degrees per pixel and a factor of 1 adds
    // (1.5, 3).
    engine().input().look += Vec2(dragged.x, -dragged.y) * factor;
}

void TouchControls::finger_up(const TouchPoint& finger) {
    const auto hold = hold_of(finger.serial);
    if (hold == holds_.end()) return;
    // Copied because erasing invalidates the iterator. The hold must be gone before let_go runs,
    // or held() would still find this finger and the action would never be released.
    const Hold gone = *hold;
    holds_.erase(hold);
    let_go(gone);
}

void TouchControls::push_stick(Vec2 pixel) {
    const float rim = layout().stick_rim();
    const Vec2 offset = pixel - stick_origin_;
    const float reach = glm::length(offset) / rim;
    // Past the rim the offset is cut back to the rim's length, keeping its direction. With a rim
    // of 60 pixels, a thumb 90 to the right has a reach of 1.5, an offset of (60, 0), a walk of
    // (1, 0) and the run flag set. At 6 pixels the reach is 0.1: the walk is zero, yet the knob
    // still follows the thumb.
    stick_offset_ = reach > 1.0f ? offset / reach : offset;
    const Vec2 walk =
        reach < kStickDeadZone ? Vec2(0.0f) : Vec2(stick_offset_.x, -stick_offset_.y) / rim;
    engine().controls().set_stick(walk, reach >= 1.0f, engine().input());
}

void TouchControls::let_go(const Hold& hold) {
    Input& input = engine().input();
    if (hold.role == Role::Stick) {
        stick_offset_ = Vec2(0.0f);
        engine().controls().set_stick(Vec2(0.0f), false, input);
    } else if (hold.role == Role::Button && !held(hold.button)) {
        // Sent only once no other finger holds the same button, so lifting one of two thumbs from
        // it does not end the action.
        engine().controls().action_up(touch_button_action(hold.button), input);
    }
}

void TouchControls::let_go_all() {
    while (!holds_.empty()) {
        const Hold gone = holds_.back();
        // Removed before let_go for the same reason as in finger_up: with two fingers on one
        // button, the first pass releases nothing and the second releases the action.
        holds_.pop_back();
        let_go(gone);
    }
}

void TouchControls::awake() {
    make_pieces();
}

void TouchControls::on_enable() {
    engine().device().touch_screen().add_listener(*this);
}

void TouchControls::on_disable() {
    engine().device().touch_screen().remove_listener(*this);
    // Ends the actions and the walk still under way; once the component is disabled, nothing else
    // here would.
    let_go_all();
    engine().input().set_touch_controls(false);
    was_shown_ = false;
}

void TouchControls::update() {
    const bool now = shown();
    // Runs on the change from shown to hidden. Fingers still on the glass lose their holds, so
    // their later moves and lifts are ignored, and finger_down takes no new ones while hidden.
    if (!now && was_shown_) let_go_all();
    was_shown_ = now;
    engine().input().set_touch_controls(now);
    paint();
}

void TouchControls::make_pieces() {
    const auto piece = [&](const std::string& name, GameObject& parent) -> GameObject& {
        GameObject& made = engine().create_object(name, &parent);
        made.add_rect();
        made.add_image().sprite = "circle";
        made.set_active(false);
        return made;
    };
    stick_base_ = &piece("StickBase", game_object());
    stick_knob_ = &piece("StickKnob", *stick_base_);
    // The knob stays active in itself and appears with its base, so paint() switches only the
    // base.
    stick_knob_->set_active(true);
    for (int b = 0; b < kTouchButtonCount; ++b) {
        const auto button = static_cast<TouchButton>(b);
        GameObject& made = piece(std::string("Touch") + touch_button_label(button), game_object());
        // The label has to stay the button's first child, since paint() fetches it with
        // children().front().
        GameObject& label = engine().create_object("Label", &made);
        RectTransform& rect = label.add_rect();
        rect.anchor_min = Vec2(0.0f);
        rect.anchor_max = Vec2(1.0f);
        rect.size = Vec2(0.0f);
        label.add_text().text = touch_button_label(button);
        buttons_[static_cast<std::size_t>(b)] = &made;
    }
}

void TouchControls::place(GameObject& piece, const TouchCircle& circle, float units_per_pixel) {
    const Vec2 screen = layout().screen();
    RectTransform& rect = *piece.rect();
    // The parent spans the canvas: anchors are fractions of the screen, y upward.
    rect.anchor_min = rect.anchor_max =
        Vec2(circle.center.x / screen.x, 1.0f - circle.center.y / screen.y);
    // The diameter in canvas units: a radius of 40 pixels at 0.5 units per pixel makes a piece 40
    // units wide.
    rect.size = Vec2(2.0f * circle.radius * units_per_pixel);
    rect.position = Vec2(0.0f);
}

void TouchControls::paint() {
    const bool on = was_shown_;
    // The inverse of canvas_scale, turning the layout's pixels into canvas units.
    const float units_per_pixel = 1.0f / canvas_scale(game_object(), layout().screen());
    for (int b = 0; b < kTouchButtonCount; ++b) {
        GameObject& piece = *buttons_[static_cast<std::size_t>(b)];
        piece.set_active(on);
        if (!on) continue;
        const auto button = static_cast<TouchButton>(b);
        const TouchCircle& circle = layout().button(button);
        place(piece, circle, units_per_pixel);
        piece.image()->color = held(button) ? held_color : button_color;
        GameObject& label = *piece.children().front();
        label.text()->font_size = circle.radius * kLabelShare * units_per_pixel;
    }
    const bool stick = on && std::any_of(holds_.begin(), holds_.end(),
                                         [](const Hold& h) { return h.role == Role::Stick; });
    stick_base_->set_active(stick);
    if (!stick) return;
    const float rim = layout().stick_rim();
    // The base is centred where the thumb landed and its edge is the rim, so the drawn circle
    // shows exactly where running starts.
    place(*stick_base_, {stick_origin_, rim}, units_per_pixel);
    stick_base_->image()->color = button_color;
    RectTransform& knob = *stick_knob_->rect();
    knob.size = Vec2(2.0f * rim * kKnobShare * units_per_pixel);
    // Relative to the base, its parent, with y flipped from screen pixels to the canvas's upward
    // axis.
    knob.position = Vec2(stick_offset_.x, -stick_offset_.y) * units_per_pixel;
    stick_knob_->image()->color = held_color;
}

void register_touch_controls() {
    TypeRegistry::global()
        .component<TouchControls>("TouchControls")
        .field("degrees_per_pixel", &TouchControls::degrees_per_pixel, {0.01, 2})
        .field("hud_clearance", &TouchControls::hud_clearance, {0, 720})
        .field("button_color", &TouchControls::button_color)
        .field("held_color", &TouchControls::held_color);
}

}  // namespace vandor
