/*
 * Works one gun on two clocks. In each physics step, step asks action_ whether the trigger gives a
 * shot, a dry click or nothing; a shot goes through fire, which takes the shooter's view, casts
 * one ray per pellet and adds up what they struck. In each frame, update ends the muzzle flash,
 * lets the bloom settle and moves the model. The two sides meet in bloom_, motion_ and
 * flash_until_, which shots set and frames wear down. awake builds action_, so it must have run
 * before step or reload.
 */
#include "fps-kit/weapon.hpp"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "fps-kit/noise.hpp"
#include "fps-kit/player_controller.hpp"
#include "fps-kit/shot_effects.hpp"
#include "fps-kit/shot_spread.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_switches.hpp"
#include "platform/value_check.hpp"

namespace vandor {

namespace {

constexpr double kFlashSeconds = 0.05;
// The blast of an explosive gun whose scene gives it no radius.
constexpr float kFallbackBlastRadius = 4.0f;

// Where the player shoots from and along, and the body the shot must not hit: the player's eye
// and body, or the main camera in a scene without a player.
struct ShooterView {
    Vec3 eye{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    const GameObject* body = nullptr;
    float steadiness = 1.0f;  // share of the gun's spread: a crouched or aiming player strays less
};

// Where a spent case leaves the gun: the model's middle, or a little ahead of and below the eye.
Vec3 breech_of(const GameObject* model, const ShooterView& view) {
    if (model) return model->transform().position();
    return view.eye + view.direction * 0.4f - Vec3(0.0f, 0.2f, 0.0f);
}

// A live player comes before the camera. The camera leaves steadiness at 1, so the gun keeps its
// full spread. With neither there is no view, and fire reports no shot.
std::optional<ShooterView> shooter_view(Engine& engine) {
    if (const PlayerController* player = PlayerController::live(engine))
        return ShooterView{player->eye_position(), player->view_direction(), &player->game_object(),
                           player->spread_factor()};
    if (GameObject* camera = engine.find_with_tag("MainCamera"))
        return ShooterView{camera->transform().position(), camera->transform().forward(), camera};
    return std::nullopt;
}

}  // namespace

// The timing is taken from the fields once, so changing fire_interval or magazine later does not
// reach action_.
void Weapon::awake() {
    GunTiming timing;
    timing.fire_interval = fire_interval;
    timing.magazine = magazine;
    timing.reload_time = reload_time;
    timing.automatic = automatic;
    action_.emplace(timing);
    if (GameObject* view = model.get()) {
        // Kept as the base for every later pose: animate_model sets rest plus offset, so the
        // offsets never pile up from frame to frame.
        model_rest_position_ = view->transform().local_position();
        model_rest_rotation_ = view->transform().local_rotation();
    }
}

void Weapon::on_enable() {
    motion_.drawn();
    // With no time passed, this puts the model in its freshly drawn pose at once, before the first
    // update.
    animate_model(0.0f);
}

// Putting the gun away gives up a reload under way. The flash is hidden here because update, which
// would end it, does not run while the gun is disabled.
void Weapon::on_disable() {
    if (action_) action_->cancel_reload();
    flash_until_ = -1.0;
    if (GameObject* flash = muzzle_flash.get()) flash->set_active(false);
}

void Weapon::update() {
    const double now = engine().clock().time();
    if (GameObject* flash = muzzle_flash.get();
        flash && flash_until_ >= 0.0 && now >= flash_until_) {
        flash->set_active(false);
        flash_until_ = -1.0;
    }
    const float dt = static_cast<float>(engine().clock().delta_time());
    bloom_ = settled_bloom(bloom_, dt);
    animate_model(dt);
}

float Weapon::present_spread() const {
    const PlayerController* player = PlayerController::live(engine());
    return bloomed_spread(spread * (player ? player->spread_factor() : 1.0f), bloom_);
}

ShotReport Weapon::step(const HandsInput& input, double now) {
    // A reload that is due completes before the trigger is looked at, so its rounds already count
    // in this step. The reload key comes next, so the trigger also sees a reload begun just now.
    action_->finish_reload(now);
    if (input.reload_pressed) reload(now);
    switch (action_->trigger(now, Clock::kFixedStepSeconds, input.fire, input.fire_pressed)) {
        case GunAction::Outcome::Fired:
            return fire();
        case GunAction::Outcome::Empty:
            play_once(*this, "empty_sound", empty_sound);
            // Pulling the trigger on an empty magazine starts the reload by itself, without the
            // reload key.
            reload(now);
            return {};
        case GunAction::Outcome::None:
            break;
    }
    return {};
}

bool Weapon::reload(double now) {
    // The sound follows only a reload that really began, so holding the trigger or pressing the
    // key again does not repeat it.
    if (!action_->start_reload(now)) return false;
    play_once(*this, "reload_sound", reload_sound);
    return true;
}

ShotReport Weapon::fire() {
    play_once(*this, "shot_sound", shot_sound);
    motion_.shot();
    if (GameObject* flash = muzzle_flash.get()) {
        flash->set_active(true);
        // A further shot while the flash is showing pushes its end back, so rapid fire keeps it
        // lit.
        flash_until_ = engine().clock().time() + kFlashSeconds;
    }
    if (const GameObject* barrel = muzzle.get())
        shot_effects::muzzle_light(engine(), barrel->transform().position());
    const std::optional<ShooterView> view = shooter_view(engine());
    // Sound, recoil and flash belong to the gun and have happened by now; noise, casing and rays
    // need a place to shoot from.
    if (!view) return {};
    make_noise(engine(), view->eye, noise_radius);
    if (!explosive)
        shot_effects::shell_casing(engine(), breech_of(model.get(), *view), view->direction,
                                   view->body);
    ShotReport report;
    // One pull counts as one shot here, before the pellets' reports are added.
    report.shots = 1;
    // Read before this shot adds its own bloom, so a shot strays by the firing before it, and all
    // its pellets share the same spread.
    const float steadiness = bloomed_spread(view->steadiness, bloom_);
    bloom_ = bloom_after_shot(bloom_);
    // A pellet count of zero or less still fires one ray.
    for (std::int32_t i = 0; i < std::max(1, pellets); ++i)
        report += fire_pellet(view->eye, view->direction, view->body, steadiness);
    return report;
}

ShotReport Weapon::fire_pellet(const Vec3& eye, const Vec3& aim, const GameObject* shooter,
                               float steadiness) {
    Device& device = engine().device();
    // Two random numbers from 0 to 1 place the pellet within the cone. A spread of 2 degrees at
    // steadiness 0.5 leaves a cone of 1 degree.
    const Vec3 direction = spread_direction(
        aim, spread * steadiness, device.random_range(0.0f, 1.0f), device.random_range(0.0f, 1.0f));
    // The ray starts at the shooter's eye, so the shooter's own body has to be left out or it
    // could stop the shot.
    const QueryFilter filter{physics_layer::kSolid, shooter};
    const std::optional<RayHit> hit = engine().physics().raycast(eye, direction, range, filter);
    // A miss ends at full range, which is also where an explosive shot then goes off in the air.
    const Vec3 end = hit ? hit->point : eye + direction * range;
    const GameObject* barrel = muzzle.get();
    // The tracer is drawn from the muzzle although the ray left the eye: the line seems to come
    // from the gun while the hit stays on the aim.
    shot_effects::tracer(engine(), barrel ? barrel->transform().position() : eye, end,
                         tracer_color);
    if (explosive) {
        Blast blast;
        // Just short of the surface, so the blast is not cut off behind it.
        blast.center = hit ? hit->point + hit->normal * 0.1f : end;
        blast.radius = blast_radius;
        blast.damage = damage;
        blast.push = push;
        blast.shooter = eye;
        return detonate(engine(), blast);
    }
    return hit ? land_bullet(engine(), *hit, direction, damage, push) : ShotReport{};
}

void Weapon::animate_model(float dt) {
    ViewModelWalk walk;
    if (const PlayerController* player = PlayerController::live(engine())) {
        walk.speed = player->speed();
        // Speed as a share of the walking speed: 6 over a walk_speed of 4 gives 1.5. A walk_speed
        // of zero gives 0 and no division.
        walk.pace = player->walk_speed > 0.0f ? player->speed() / player->walk_speed : 0.0f;
        const Vec3 look = player->view_direction();
        // Rounding can push the y of a unit vector just past 1, where asin gives NaN, hence the
        // clamp. A y of 0.5 is a pitch of 30 degrees.
        walk.view =
            Vec2(yaw_degrees(look), glm::degrees(std::asin(std::clamp(look.y, -1.0f, 1.0f))));
        walk.steady = player->aiming();
    }
    // The motion advances even when no model is set; only the writing of the pose needs one.
    motion_.advance(dt, walk);
    GameObject* view = model.get();
    if (!view) return;
    const ViewModelPose pose =
        motion_.pose(action_ ? action_->reload_share(engine().clock().time()) : std::nullopt,
                     ViewModelRecoil{recoil, recoil_angle});
    view->transform().set_local_position(model_rest_position_ + pose.offset);
    // The turn is multiplied on the right, so it acts about the axes of the model at rest and not
    // those of its parent.
    view->transform().set_local_rotation(model_rest_rotation_ * quat_from_euler_degrees(pose.turn));
}

void Weapon::check_scene_values(const ValueCheck& check) {
    if (!check.given("weapon_name")) check.problem("weapon_name", "missing; the HUD shows no name");
    // A fresh Weapon supplies the defaults, so they are written down only in the class.
    const Weapon defaults;
    check.required_non_negative("damage", damage, defaults.damage);
    check.required_positive("fire_interval", fire_interval, defaults.fire_interval);
    check.required_positive("range", range, defaults.range);
    check.required_non_negative("spread", spread, defaults.spread);
    check.required_positive("magazine", magazine, defaults.magazine);
    check.required_non_negative("reload_time", reload_time, defaults.reload_time);
    check.positive("pellets", pellets, defaults.pellets);
    // The radius in the class starts at 0, which is no use to an explosive gun, so this check has
    // its own fallback.
    if (explosive) check.required_positive("blast_radius", blast_radius, kFallbackBlastRadius);
    check.non_negative("push", push, defaults.push);
    check.non_negative("noise_radius", noise_radius, defaults.noise_radius);
}

void register_weapon() {
    TypeRegistry::global()
        .component<Weapon>("Weapon")
        .field("weapon_name", &Weapon::weapon_name)
        .field("damage", &Weapon::damage, {0, 10000})
        .field("fire_interval", &Weapon::fire_interval, {0.02, 10})
        .field("range", &Weapon::range, {1, 2000})
        .field("spread", &Weapon::spread, {0, 45})
        .field("aim_zoom", &Weapon::aim_zoom, {1, 12})
        .field("scoped", &Weapon::scoped)
        .field("pellets", &Weapon::pellets, {1, 32})
        .field("magazine", &Weapon::magazine, {1, 500})
        .field("reload_time", &Weapon::reload_time, {0, 30})
        .field("automatic", &Weapon::automatic)
        .field("explosive", &Weapon::explosive)
        .field("blast_radius", &Weapon::blast_radius, {0, 50})
        .field("push", &Weapon::push, {0, 200})
        .field("noise_radius", &Weapon::noise_radius, {0, 500})
        .field("recoil", &Weapon::recoil, {0, 1})
        .field("recoil_angle", &Weapon::recoil_angle, {0, 45})
        .field("tracer_color", &Weapon::tracer_color)
        .field("shot_sound", &Weapon::shot_sound)
        .field("reload_sound", &Weapon::reload_sound)
        .field("empty_sound", &Weapon::empty_sound)
        .field("model", &Weapon::model)
        .field("muzzle", &Weapon::muzzle)
        .field("muzzle_flash", &Weapon::muzzle_flash)
        .value_check(&Weapon::check_scene_values);
}

}  // namespace vandor
