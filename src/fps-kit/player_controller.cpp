/*
 * Moves the player and works its hands in two halves that share state. The half before physics
 * settles control, stance and view, and gathers presses; the physics step walks the body, brings
 * the eye along and hands the presses to the weapon switcher. A frame may see no physics step or
 * several, so presses are stored until a step takes them and are then cleared.
 */
#include "fps-kit/player_controller.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fps-kit/mouse_look.hpp"
#include "fps-kit/player_damage.hpp"
#include "fps-kit/shot_spread.hpp"
#include "fps-kit/weapon.hpp"
#include "fps-kit/weapon_switcher.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/render/camera.hpp"

namespace vandor {

namespace {

// The time scale of play; dialogs, the wait for the play control and the kill camera run slower.
constexpr float kPlayTimeScale = 1.0f;

}  // namespace

// Null when no eye is set or it has no MouseLook; position and direction then come from the body.
MouseLook* PlayerController::view() const {
    GameObject* camera = eye.get();
    return camera ? camera->get_component<MouseLook>() : nullptr;
}

CharacterController* PlayerController::body() const {
    return game_object().get_component<CharacterController>();
}

Vec3 PlayerController::eye_position() const {
    const MouseLook* view = this->view();
    return view ? view->transform().position() : transform().position();
}

Vec3 PlayerController::view_direction() const {
    const MouseLook* view = this->view();
    return view ? view->transform().forward() : transform().forward();
}

void PlayerController::look_at(const Vec3& point) {
    // The angle depends on where the camera stands, so the eye is brought to the body before it
    // turns.
    place_eye();
    if (MouseLook* camera = view()) camera->look_at(point);
}

void PlayerController::face_heading(float heading) {
    if (MouseLook* camera = view()) camera->face_heading(heading);
}

PlayerController* PlayerController::live(const Engine& engine) {
    const ClassInfo* type = TypeRegistry::global().find<PlayerController>();
    if (!type) return nullptr;
    for (Component* c : engine.components_of(*type))
        if (c->is_active_and_enabled()) return static_cast<PlayerController*>(c);
    return nullptr;
}

bool PlayerController::has_control() const {
    // A player without a PlayerDamage component counts as alive.
    const PlayerDamage* health = game_object().get_component<PlayerDamage>();
    return (!health || health->alive()) && engine().clock().time_scale() >= kPlayTimeScale;
}

void PlayerController::awake() {
    step_with_physics();
    // The scene's height is the standing height that crouching returns to, so it is read before
    // anything changes it.
    if (const CharacterController* character = body()) stand_height_ = character->height;
}

float PlayerController::spread_factor() const {
    // Walking at 4 with a run speed of 7 gives a pace of about 0.57. The speed is the distance
    // really covered, so pushing against a wall counts as standing still.
    const float pace = run_speed > 0.0f ? speed_ / run_speed : 0.0f;
    return stance_spread({.pace = pace, .crouched = crouched_, .aiming = aiming_});
}

float PlayerController::shown_height_share() const {
    if (!crouched_ || stand_height_ <= 0.0f) return 1.0f;
    // With the default heights, 1.1 / 1.8 shows about 0.61 of the body.
    return std::clamp(crouch_height / stand_height_, 0.0f, 1.0f);
}

float PlayerController::zoom() {
    const WeaponSwitcher* switcher = hands();
    const Weapon* gun = switcher ? switcher->drawn() : nullptr;
    // A gun's aim_zoom below 1 counts as 1, which also keeps turn_scale from dividing by zero.
    return aiming_ && gun ? std::max(gun->aim_zoom, 1.0f) : 1.0f;
}

float PlayerController::turn_scale() {
    if (!aiming_) return 1.0f;
    return DesktopSettings(engine().prefs()).zoom_look_factor() / zoom();
}

void PlayerController::update_stance(const Input& input) {
    // Losing control lets go of the crouch as well. Under a low ceiling the player stays down, and
    // standing up is tried again each frame.
    const bool wants_crouch = in_control_ && input.crouch;
    if (wants_crouch && !crouched_)
        set_crouched(true);
    else if (!wants_crouch && crouched_ && room_to_stand())
        set_crouched(false);
    const WeaponSwitcher* switcher = hands();
    aiming_ = in_control_ && input.aim && switcher && switcher->drawn();
    if (GameObject* camera = eye.get())
        if (auto* lens = camera->get_component<Camera>()) lens->zoom = zoom();
}

// The feet stay where they are: the body's centre goes down or up by half the change of height.
void PlayerController::set_crouched(bool down) {
    crouched_ = down;
    CharacterController* character = body();
    if (!character) return;
    // From 1.8 to 1.1 the centre moves by 0.35, half of the 0.7 lost.
    const float shift = 0.5f * (stand_height_ - crouch_height);
    character->height = down ? crouch_height : stand_height_;
    transform().set_position(transform().position() + Vec3(0.0f, down ? -shift : shift, 0.0f));
    engine().physics().mark_dirty(game_object());
}

// Sweeps the crouched body up by the height it would regain: its top, 1.1 above the feet, ends at
// 1.8, where the standing head would be. The player itself is ignored, or it would block its own
// sweep.
bool PlayerController::room_to_stand() const {
    const CharacterController* character = body();
    if (!character) return true;
    QueryFilter filter;
    filter.ignore = &game_object();
    const Vec3 from = transform().position();
    // A slightly thinner body, so a wall it leans on does not count as a ceiling.
    return !engine().physics().sweep_capsule(character->radius * 0.9f, character->height, from,
                                             from + Vec3(0.0f, stand_height_ - crouch_height, 0.0f),
                                             filter);
}

WeaponSwitcher* PlayerController::hands() {
    WeaponSwitcher* found = hands_.get();
    // The switcher found last is kept until it is gone or disabled, and only then searched for
    // again.
    if (!found || !found->is_active_and_enabled()) hands_ = found = WeaponSwitcher::live(engine());
    return found;
}

void PlayerController::before_physics() {
    // Settled first, because look mode, stance and the gathering of presses below all depend on
    // it.
    in_control_ = has_control();
    Input& input = engine().input();
    input.set_look_mode(in_control_);
    place_eye();
    update_stance(input);
    if (!in_control_) {
        // Presses still waiting are dropped, so a click made just before a dialog does not fire a
        // shot after it.
        hands_input_ = {};
        jump_pressed_ = false;
        return;
    }
    if (MouseLook* camera = view()) camera->turn(input, turn_scale());
    // Presses add up over frames without a physics step: a press once seen stays set, the latest
    // weapon slot wins, and scrolls of 1 and 1 make 2.
    hands_input_.fire_pressed = hands_input_.fire_pressed || input.fire_pressed;
    hands_input_.reload_pressed = hands_input_.reload_pressed || input.reload_pressed;
    if (input.weapon_pressed) hands_input_.weapon_pressed = input.weapon_pressed;
    hands_input_.weapon_scroll += input.weapon_scroll;
    jump_pressed_ = jump_pressed_ || input.jump_pressed;
}

void PlayerController::fixed_update() {
    walk(Clock::kFixedStepSeconds, jump_pressed_);
    place_eye();
    // The first step of a frame takes the presses; a second step in the same frame sees only the
    // held trigger, so one click is not handled twice.
    HandsInput step_input = std::exchange(hands_input_, {});
    step_input.fire = in_control_ && engine().input().fire;
    if (WeaponSwitcher* switcher = hands())
        switcher->step(step_input, in_control_, engine().clock().fixed_time());
    // Cleared even when the body was in the air, so a jump pressed too early is not saved for the
    // landing.
    jump_pressed_ = false;
}

void PlayerController::place_eye() {
    if (GameObject* camera = eye.get())
        camera->transform().set_position(transform().position() +
                                         Vec3(0.0f, current_eye_height(), 0.0f));
}

void PlayerController::on_disable() {
    in_control_ = false;
    // No further step would update the speed, so readers would go on seeing the last one.
    speed_ = 0.0f;
    engine().input().set_look_mode(false);
}

void PlayerController::walk(double dt, bool jump) {
    CharacterController* character = body();
    if (!character) return;
    const Input& input = engine().input();
    // A scripted move applies even while the player has no control.
    Vec2 wish = scripted_move_.value_or(in_control_ ? input.move : Vec2(0.0f));
    // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71), while a shorter wish
    // keeps its length.
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);

    Vec3 forward = view_direction();
    // Flattened so that looking up or down neither slows the walk nor lifts the body; a view with
    // no horizontal part falls back to +Z.
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
    const Vec3 right(forward.z, 0.0f, -forward.x);
    const bool steady = crouched_ || aiming_;
    // Crouching and aiming multiply: 4 * 0.5 * 0.6 gives 1.2 units per second. Running needs
    // neither of them and no scripted move.
    const float pace = (input.run && !scripted_move_ && !steady ? run_speed : walk_speed) *
                       (crouched_ ? crouch_pace : 1.0f) * (aiming_ ? aim_pace : 1.0f);
    const Vec3 horizontal = (forward * wish.y + right * wish.x) * pace;

    if (character->grounded()) {
        vertical_speed_ = std::min(vertical_speed_, 0.0f);
        if (in_control_ && jump) vertical_speed_ = jump_speed;
    }
    vertical_speed_ -= gravity * static_cast<float>(dt);
    const auto moved =
        character->move((horizontal + Vec3(0.0f, vertical_speed_, 0.0f)) * static_cast<float>(dt));
    // Landing ends the fall; otherwise gravity would keep adding speed while the body stands.
    if (moved.grounded && vertical_speed_ < 0.0f) vertical_speed_ = 0.0f;
    speed_ = glm::length(Vec2(moved.moved.x, moved.moved.z)) / static_cast<float>(dt);
}

void register_player_controller() {
    TypeRegistry::global()
        .component<PlayerController>("PlayerController")
        .field("walk_speed", &PlayerController::walk_speed, {0, 20})
        .field("run_speed", &PlayerController::run_speed, {0, 30})
        .field("jump_speed", &PlayerController::jump_speed, {0, 30})
        .field("gravity", &PlayerController::gravity, {0.1, 100})
        .field("eye", &PlayerController::eye)
        .field("eye_height", &PlayerController::eye_height, {0.1, 3})
        .field("crouch_height", &PlayerController::crouch_height, {0.2, 3})
        .field("crouch_eye_height", &PlayerController::crouch_eye_height, {0, 3})
        .field("crouch_pace", &PlayerController::crouch_pace, {0.05, 1})
        .field("aim_pace", &PlayerController::aim_pace, {0.05, 1});
}

}  // namespace vandor
