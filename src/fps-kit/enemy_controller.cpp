#include "fps-kit/enemy_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>

#include "fps-kit/difficulty.hpp"
#include "fps-kit/flashlight.hpp"
#include "fps-kit/player_controller.hpp"
#include "fps-kit/player_damage.hpp"
#include "fps-kit/shot_effects.hpp"
#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace vandor {

namespace {

// One of 8 look slots for an enemy starting at `at`, from the metre it stands on.
unsigned look_slot(Vec3 at) {
    const auto metre = [](float v) {
        return static_cast<std::uint32_t>(
            static_cast<std::int32_t>(std::floor(std::clamp(v, -1e6f, 1e6f))));
    };
    return (metre(at.x) * 73856093u ^ metre(at.z) * 19349663u) % 8u;
}

// How long an enemy that gave up a way stands and fights before it tries again.
constexpr double kHoldSeconds = 3.0;
// Seconds between searches for the player while there is none.
constexpr double kPlayerSearchSeconds = 0.25;
// Once alerted it looks about more widely than on its rounds.
constexpr float kAlertViewWidening = 1.8f;
// It turns to the player before it fires: the player within this many degrees of its front.
constexpr float kFiringArc = 20.0f;
// Where a shot that misses passes the player: this far to the side, at the least.
constexpr float kMissOffset = 0.7f;
// A fall shorter than this in a frame is a character held up; it looks again this much later.
constexpr float kHeldUpDrop = 1e-4f;
constexpr double kHeldUpCheckSeconds = 0.25;
// Enemy tracers are reddish, to tell them from the player's, and thicker and longer-lived, so
// that a shooter gives himself away in the dark too.
constexpr Color kTracerColor{1.0f, 0.5f, 0.32f, 1.0f};
constexpr float kEnemyTracerWidth = 0.05f;
constexpr float kEnemyTracerSeconds = 0.12f;
// A tracer stops this far short of where it passes the player's eyes: it glows, and a streak
// across the eye would band the whole view.
constexpr float kTracerClearance = 2.0f;
// An enemy stands no nearer the player than this: closer, a soldier fills the view and blocks the
// player's way. One that finds itself nearer steps back to kStandOff, and none closes in nearer
// than kStandOff, whatever its fighting distance.
constexpr float kClosestToPlayer = 1.5f;
constexpr float kStandOff = 2.0f;
// The height of the player's chest above the centre of its body, and of its eyes when it has no
// PlayerController to say where they are.
constexpr float kChestHeight = 0.3f;
constexpr float kPlayerEyeHeight = 0.7f;

Vec3 flat(const Vec3& v) {
    return Vec3(v.x, 0.0f, v.z);
}

float flat_distance(const Vec3& a, const Vec3& b) {
    return glm::length(flat(b - a));
}

// Enemies see and shoot past one another: a squad in file all fight, none walks into the player
// to get a line past the one in front.
bool is_living_enemy(const GameObject& object) {
    const auto* enemy = object.get_component_in_parent<EnemyController>();
    return enemy && enemy->state() != EnemyState::Dead;
}

}  // namespace

float EnemyController::speed() const {
    return glm::length(velocity_);
}

void EnemyController::outline(const Color& color) {
    for_each_object(game_object(), [&](GameObject& part) {
        if (auto* mesh = part.get_component<MeshRenderer>()) mesh->rim_color = color;
    });
}

void EnemyController::spawn() {
    current_waypoint_ = first_waypoint;
}

void EnemyController::move_to(const Vec3& position, bool run) {
    destination_ = position;
    running_ = run;
    order_pending_ = true;
    progress_.reset();
    steering_.reset();
}

void EnemyController::hear(const Vec3& position) {
    if (state_ == EnemyState::Dead) return;
    heard_ = position;
    heard_at_ = engine().clock().time();
}

void EnemyController::on_killed() {
    if (state_ == EnemyState::Dead) return;
    state_ = EnemyState::Dead;
    // The dead are not outlined: only who still fights stands out.
    outline(Color{0.0f, 0.0f, 0.0f, 1.0f});
    sees_player_ = false;
    velocity_ = Vec3(0.0f);
    if (auto* walker = game_object().get_component<CharacterController>())
        walker->set_enabled(false);
    if (EnemySpawner* creator = spawner.get()) creator->unregister_spawned(*this);
    if (PlayerDamage* player = player_.get()) player->shooter_turns().leave(id());
}

void EnemyController::start() {
    if (!spawned) current_waypoint_ = first_waypoint;
    GunTiming timing;
    timing.fire_interval = fire_interval;
    timing.magazine = GunTiming::kBottomless;
    timing.automatic = true;  // it keeps its finger on the trigger while it has a shot
    gun_.emplace(timing);
    settle_on_ground();
    // One killed before its first frame lies unlit.
    if (state_ != EnemyState::Dead) outline(outline_color);
    // Spread the looks of many enemies over the frames, by the metre each one starts on: a fight
    // keeps its timing when objects elsewhere in the scene come or go.
    const double now = engine().clock().time();
    next_look_ = now + look_interval * static_cast<double>(look_slot(transform().position())) / 8.0;
}

void EnemyController::update() {
    if (state_ == EnemyState::Dead) return;
    const float dt = static_cast<float>(engine().clock().delta_time());
    if (dt <= 0.0f) return;
    const double now = engine().clock().time();
    const std::optional<Target> target = find_target(now, dt);
    if (!target)
        sees_player_ = false;
    else if (now >= next_look_ || comes_within_fight(*target))
        look(*target, now);
    state_ = choose_state(target, now);
    act(target, now, dt);
}

std::optional<EnemyController::Target> EnemyController::find_target(double now, float dt) {
    PlayerDamage* player = player_.get();
    if ((!player || !player->is_active_and_enabled()) && now >= next_player_search_) {
        player = PlayerDamage::live_player(engine());
        player_ = player;
        player_stance_ = player ? player->game_object().get_component<PlayerController>() : nullptr;
        next_player_search_ = now + kPlayerSearchSeconds;
    }
    if (!player || !player->is_active_and_enabled() || !player->alive()) return std::nullopt;
    Target target;
    target.damage = player;
    target.body = &player->game_object();
    const Vec3 centre = target.body->transform().position();
    target.chest = centre + Vec3(0.0f, kChestHeight, 0.0f);
    // A crouched player's eyes are lower: it looks there, not over the player's head.
    const PlayerController* stance = player_stance_.get();
    target.eye =
        centre + Vec3(0.0f, stance ? stance->current_eye_height() : kPlayerEyeHeight, 0.0f);
    if (stance) {
        target.shown_share = stance->shown_height_share();
        target.in_play = stance->in_control();
    }
    // The player's speed as this enemy sees it move, frame by frame.
    if (player_seen_at_ && dt > 0.0f) player_speed_ = flat_distance(*player_seen_at_, centre) / dt;
    player_seen_at_ = centre;
    target.speed = player_speed_;
    return target;
}

void EnemyController::look(const Target& target, double now) {
    next_look_ = now + std::max(look_interval, 0.0f);
    const bool alerted = state_ == EnemyState::Fight || state_ == EnemyState::Hunt ||
                         state_ == EnemyState::Investigate;
    const float opening = alerted ? std::min(view_angle * kAlertViewWidening, 360.0f) : view_angle;
    const bool saw = sees_player_;
    const DifficultyLevel& difficulty = DifficultyTable::in_force(engine());
    const float reach = sight_range * difficulty.sight_range *
                        (player_flashlight_on(engine()) ? lit_sight_factor : 1.0f);
    const bool in_view =
        enemy_senses::in_view_cone(eye(), transform().forward(), opening, reach, target.eye);
    // One on its way to the player also minds its line to a player near enough to fight, wherever
    // it faces, so that it can stop there (holds_off); the same ray serves both.
    looked_within_fight_ = within_fight(target);
    line_to_player_ = (in_view || (on_the_way() && looked_within_fight_)) &&
                      enemy_senses::clear_line(engine().physics(), game_object(), eye(), target.eye,
                                               *target.body, is_living_enemy);
    sees_player_ = in_view && line_to_player_;
    if (!sees_player_) return;
    last_seen_ = target.body->transform().position();
    last_seen_at_ = now;
    if (!saw) first_shot_at_ = now + reaction_time * difficulty.reaction_time;
}

EnemyState EnemyController::choose_state(const std::optional<Target>& target, double now) const {
    if (target && sees_player_) return EnemyState::Fight;
    if (target && hunt_player) return EnemyState::Hunt;
    if (last_seen_ && now - last_seen_at_ < search_time) return EnemyState::Hunt;
    if (heard_ && now - heard_at_ < search_time) return EnemyState::Investigate;
    if (order_pending_) return EnemyState::MoveTo;
    if (stand_watch) return EnemyState::Watch;
    const WaypointGroup* route = waypoints.get();
    if (patrol && route && !route->waypoints.empty()) return EnemyState::Patrol;
    return EnemyState::Idle;
}

void EnemyController::act(const std::optional<Target>& target, double now, float dt) {
    const bool holding = now < hold_until_;
    switch (state_) {
        case EnemyState::Fight:
            return fight(*target, now, dt);
        case EnemyState::Hunt: {
            const Vec3 goal =
                hunt_player && target ? target->body->transform().position() : *last_seen_;
            if (holds_off(target, goal)) return hold_facing(*target, dt);
            if (holding) {
                face(goal, dt);
                return stand(dt);
            }
            // Where it last saw the player and finds nobody, it gives up the search.
            if (walk_to(goal, true, now, dt) && !(hunt_player && target)) last_seen_.reset();
            return;
        }
        case EnemyState::Investigate:
            if (holds_off(target, *heard_)) return hold_facing(*target, dt);
            if (holding) return stand(dt);
            if (walk_to(*heard_, true, now, dt)) heard_.reset();
            return;
        case EnemyState::MoveTo:
            // Held short of a destination by the player, the order stays: it goes on there once
            // the player has gone.
            if (holds_off(target, *destination_)) return hold_facing(*target, dt);
            if (holding) return stand(dt);
            if (walk_to(*destination_, running_, now, dt)) order_pending_ = false;
            return;
        case EnemyState::Patrol:
            return follow_route(now, dt);
        case EnemyState::Watch:
        case EnemyState::Idle:
        case EnemyState::Dead:
            return stand(dt);
    }
}

float EnemyController::holding_distance() const {
    return std::max(fight_distance, kStandOff);
}

bool EnemyController::on_the_way() const {
    return state_ == EnemyState::Fight || state_ == EnemyState::Hunt ||
           state_ == EnemyState::Investigate || state_ == EnemyState::MoveTo;
}

bool EnemyController::within_fight(const Target& target) const {
    return flat_distance(transform().position(), target.body->transform().position()) <=
           holding_distance();
}

bool EnemyController::comes_within_fight(const Target& target) const {
    return !looked_within_fight_ && on_the_way() && within_fight(target);
}

bool EnemyController::holds_off(const std::optional<Target>& target, const Vec3& goal) const {
    // Near the player but behind a wall (no line at its last look) it goes on, round the wall.
    if (!target || !line_to_player_) return false;
    const Vec3 player = target->body->transform().position();
    return flat_distance(transform().position(), player) <= holding_distance() &&
           flat_distance(goal, player) <= holding_distance();
}

void EnemyController::hold_facing(const Target& target, float dt) {
    face(target.body->transform().position(), dt);
    stand(dt);
}

void EnemyController::fight(const Target& target, double now, float dt) {
    const Vec3 player = target.body->transform().position();
    const float distance = flat_distance(transform().position(), player);
    if (now < hold_until_) {
        stand(dt);
    } else if (distance < kClosestToPlayer) {
        step_back_from(player, now, dt);
    } else if (distance > holding_distance()) {
        // Closes in while it keeps the player in its sights.
        walk_to(player, distance > 2.0f * fight_distance, now, dt, false);
    } else {
        stand(dt);
    }
    face(player, dt);
    const Vec3 to_player = flat(player - transform().position());
    const bool facing =
        glm::length(to_player) < 1e-3f ||
        glm::dot(glm::normalize(to_player), glm::normalize(flat(transform().forward()))) >=
            std::cos(glm::radians(kFiringArc));
    // It holds its fire while the player is out of play: the kill camera's slow motion after the
    // level's last kill must not turn a win into a death. The last test takes a turn at firing:
    // asked only by one that could fire now.
    const bool has_a_shot = facing && target.in_play && now >= first_shot_at_ &&
                            glm::distance(eye(), target.chest) <= range &&
                            target.damage->shooter_turns().may_fire(
                                id(), now, DifficultyTable::in_force(engine()).shooters_at_once);
    if (gun_->trigger(now, dt, has_a_shot, false) == GunAction::Outcome::Fired) shoot(target);
}

void EnemyController::step_back_from(const Vec3& player, double now, float dt) {
    Vec3 away = flat(transform().position() - player);
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : -flat(transform().forward());
    const float back = kStandOff - flat_distance(transform().position(), player);
    walk_to(transform().position() + away * std::max(back, arrive_distance + 0.1f), false, now, dt,
            false);
}

void EnemyController::follow_route(double now, float dt) {
    const WaypointGroup& route = *waypoints;
    const auto count = static_cast<std::int32_t>(route.waypoints.size());
    if (current_waypoint_ == kNearestWaypoint) current_waypoint_ = nearest_waypoint(route);
    current_waypoint_ = ((current_waypoint_ % count) + count) % count;
    GameObject* point = route.waypoints[static_cast<std::size_t>(current_waypoint_)].get();
    if (!point || now < pause_until_) {
        if (!point) current_waypoint_ = (current_waypoint_ + 1) % count;
        return stand(dt);
    }
    if (walk_to(point->transform().position(), false, now, dt)) {
        current_waypoint_ = (current_waypoint_ + 1) % count;
        pause_until_ = now + waypoint_pause;
    }
}

std::int32_t EnemyController::nearest_waypoint(const WaypointGroup& route) const {
    std::int32_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < route.waypoints.size(); ++i) {
        const GameObject* point = route.waypoints[i].get();
        if (!point) continue;
        const float distance = flat_distance(transform().position(), point->transform().position());
        if (distance < best) {
            best = distance;
            nearest = static_cast<std::int32_t>(i);
        }
    }
    return nearest;
}

bool EnemyController::walk_to(const Vec3& goal, bool run, double now, float dt, bool face_heading) {
    const Vec3 position = transform().position();
    const float remaining = flat_distance(position, goal);
    if (remaining <= arrive_distance) {
        stuck_count_ = 0;
        stand(dt);
        return true;
    }
    auto* walker = game_object().get_component<CharacterController>();
    if (!walker || !walker->is_active_and_enabled()) {
        face(goal, dt);
        velocity_ = Vec3(0.0f);
        return false;
    }
    const float speed = run ? run_speed : walk_speed;
    const auto heading =
        steering_.heading(engine().physics(), game_object(), body(), position, goal, now, blocked_);
    if (!heading) {
        gave_up(now);
        stand(dt);
        return false;
    }
    if (face_heading) face(position + *heading, dt);
    const Vec3 step = *heading * std::min(speed * dt, remaining);
    fall_speed_ = walker->grounded() ? 0.0f : fall_speed_ + PhysicsWorld::kGravity * dt;
    const CharacterController::Result moved =
        walker->move(step + Vec3(0.0f, fall_speed_ * dt, 0.0f));
    blocked_ = moved.blocked;
    velocity_ = flat(moved.moved) / dt;
    switch (progress_.check(transform().position(), flat_distance(transform().position(), goal),
                            speed, now)) {
        case ProgressWatch::Verdict::Fine:
            break;
        case ProgressWatch::Verdict::NoHeadway:
            // First another way round, then another goal.
            if (++stuck_count_ < 2) {
                steering_.try_other_side();
                break;
            }
            [[fallthrough]];
        case ProgressWatch::Verdict::NoProgress:
            gave_up(now);
            break;
    }
    return false;
}

void EnemyController::gave_up(double now) {
    switch (state_) {
        case EnemyState::Patrol:
            current_waypoint_ += 1;  // the next waypoint may be reached another way
            break;
        case EnemyState::MoveTo:
            order_pending_ = false;
            break;
        case EnemyState::Investigate:
            heard_.reset();
            break;
        case EnemyState::Hunt:
            if (!hunt_player) last_seen_.reset();
            hold_until_ = now + kHoldSeconds;
            break;
        default:
            hold_until_ = now + kHoldSeconds;
            break;
    }
    stuck_count_ = 0;
    progress_.reset();
    steering_.reset();
}

void EnemyController::stand(float dt) {
    velocity_ = Vec3(0.0f);
    progress_.reset();
    fall(dt);
}

void EnemyController::fall(float dt) {
    auto* walker = game_object().get_component<CharacterController>();
    if (!walker || !walker->is_active_and_enabled() || walker->grounded()) {
        fall_speed_ = 0.0f;
        return;
    }
    // Held up by what it cannot stand on (another's head in a crowd), it waits for that to go,
    // looking a few times a second rather than sweeping the world on every frame.
    const double now = engine().clock().time();
    if (now < next_fall_check_) return;
    fall_speed_ += PhysicsWorld::kGravity * dt;
    if (walker->move(Vec3(0.0f, fall_speed_ * dt, 0.0f)).moved.y > -kHeldUpDrop) {
        fall_speed_ = 0.0f;
        next_fall_check_ = now + kHeldUpCheckSeconds;
    }
}

void EnemyController::face(const Vec3& point, float dt) {
    const Vec3 to_point = flat(point - transform().position());
    if (glm::length(to_point) < 1e-3f) return;
    const float current = yaw_degrees(flat(transform().forward()));
    const float wanted = yaw_degrees(to_point);
    const float turn = std::remainder(wanted - current, 360.0f);
    const float most = turn_speed * dt;
    const float yaw = current + std::clamp(turn, -most, most);
    transform().set_rotation(quat_from_euler_degrees(Vec3(0.0f, yaw, 0.0f)));
}

void EnemyController::shoot(const Target& target) {
    shots_fired_ += 1;
    const Vec3 muzzle = eye() + transform().forward() * 0.3f - Vec3(0.0f, 0.2f, 0.0f);
    const float distance = glm::distance(muzzle, target.chest);
    const DifficultyLevel& difficulty = DifficultyTable::in_force(engine());
    enemy_senses::Accuracy aim{accuracy * difficulty.accuracy, half_accuracy_distance,
                               half_accuracy_speed};
    Device& device = engine().device();
    Vec3 point = target.chest;
    const float chance = enemy_senses::hit_chance(aim, distance, target.speed) * target.shown_share;
    if (device.random_range(0.0f, 1.0f) >= chance) {
        // A miss passes beside the player, on either side, high or low.
        Vec3 side = glm::cross(glm::normalize(target.chest - muzzle), Vec3(0.0f, 1.0f, 0.0f));
        if (glm::length(side) < 1e-3f) side = Vec3(1.0f, 0.0f, 0.0f);
        const float sign = device.random_range(0, 2) == 0 ? -1.0f : 1.0f;
        point +=
            glm::normalize(side) * sign * device.random_range(kMissOffset, 2.0f * kMissOffset) +
            Vec3(0.0f, device.random_range(-0.3f, 0.6f), 0.0f);
    }
    const Vec3 direction = glm::normalize(point - muzzle);
    const auto hit = enemy_senses::first_solid(engine().physics(), game_object(), muzzle, direction,
                                               range, is_living_enemy);
    if (hit && hit->object &&
        (hit->object == target.body || hit->object->is_descendant_of(*target.body))) {
        shots_hit_ += 1;
        target.damage->take_damage(damage * difficulty.damage, muzzle);
    } else if (hit) {
        shot_effects::struck_surface(engine(), *hit);
    }
    shot_effects::muzzle_flash(engine(), muzzle);
    const float path = hit ? glm::distance(muzzle, hit->point) : range;
    const float shown =
        std::clamp(glm::dot(target.eye - muzzle, direction) - kTracerClearance, 0.0f, path);
    shot_effects::tracer(engine(), muzzle, muzzle + direction * shown, kTracerColor,
                         kEnemyTracerWidth, kEnemyTracerSeconds);
    if (auto* source = game_object().get_component<AudioSource>())
        source->play_one_shot(shot_sound);
}

void EnemyController::settle_on_ground() {
    const auto* walker = game_object().get_component<CharacterController>();
    if (!walker) return;
    // Placed by its feet (a marker on the ground), it stands with its body's centre above them.
    const Vec3 position = transform().position();
    QueryFilter filter;
    filter.layers = physics_layer::kStatic;
    filter.ignore = &game_object();
    const auto ground =
        engine().physics().raycast(position + Vec3(0.0f, walker->height, 0.0f),
                                   Vec3(0.0f, -1.0f, 0.0f), 2.0f * walker->height, filter);
    if (!ground) return;
    transform().set_position(
        Vec3(position.x, ground->point.y + 0.5f * walker->height + 0.02f, position.z));
}

Vec3 EnemyController::eye() const {
    return transform().position() + Vec3(0.0f, eye_height, 0.0f);
}

Steering::Body EnemyController::body() const {
    Steering::Body shape;
    if (const auto* walker = game_object().get_component<CharacterController>()) {
        shape.radius = walker->radius;
        shape.height = walker->height;
        shape.step_offset = walker->step_offset;
    }
    return shape;
}

void EnemyController::check_scene_values(const ValueCheck& check) {
    const EnemyController defaults;
    check.required_non_negative("damage", damage, defaults.damage);
    check.required_positive("range", range, defaults.range);
    check.required_positive("fire_interval", fire_interval, defaults.fire_interval);
    check.required_non_negative("reaction_time", reaction_time, defaults.reaction_time);
    for (auto [field, value, fallback] : {
             std::tuple{"walk_speed", &walk_speed, defaults.walk_speed},
             {"run_speed", &run_speed, defaults.run_speed},
             {"turn_speed", &turn_speed, defaults.turn_speed},
             {"sight_range", &sight_range, defaults.sight_range},
             {"view_angle", &view_angle, defaults.view_angle},
             {"look_interval", &look_interval, defaults.look_interval},
             {"search_time", &search_time, defaults.search_time},
             {"accuracy", &accuracy, defaults.accuracy},
             {"fight_distance", &fight_distance, defaults.fight_distance},
             {"waypoint_pause", &waypoint_pause, defaults.waypoint_pause},
         })
        check.non_negative(field, *value, fallback);
}

void register_enemy_controller() {
    TypeRegistry::global()
        .component<EnemyController>("EnemyController")
        .field("spawned", &EnemyController::spawned)
        .field("hunt_player", &EnemyController::hunt_player)
        .field("waypoints", &EnemyController::waypoints)
        .field("patrol", &EnemyController::patrol)
        .field("stand_watch", &EnemyController::stand_watch)
        .field("first_waypoint", &EnemyController::first_waypoint)
        .field("walk_speed", &EnemyController::walk_speed, {0, 20})
        .field("run_speed", &EnemyController::run_speed, {0, 30})
        .field("turn_speed", &EnemyController::turn_speed, {1, 2000})
        .field("arrive_distance", &EnemyController::arrive_distance, {0.05, 20})
        .field("waypoint_pause", &EnemyController::waypoint_pause, {0, 600})
        .field("sight_range", &EnemyController::sight_range, {0, 1000})
        .field("view_angle", &EnemyController::view_angle, {0, 360})
        .field("eye_height", &EnemyController::eye_height, {0.1, 5})
        .field("look_interval", &EnemyController::look_interval, {0.01, 10})
        .field("lit_sight_factor", &EnemyController::lit_sight_factor, {1, 10})
        .field("outline_color", &EnemyController::outline_color)
        .field("search_time", &EnemyController::search_time, {0, 600})
        .field("damage", &EnemyController::damage, {0, 10000})
        .field("range", &EnemyController::range, {0, 2000})
        .field("fire_interval", &EnemyController::fire_interval, {0.05, 60})
        .field("reaction_time", &EnemyController::reaction_time, {0, 60})
        .field("accuracy", &EnemyController::accuracy, {0, 1})
        .field("half_accuracy_distance", &EnemyController::half_accuracy_distance, {0.1, 2000})
        .field("half_accuracy_speed", &EnemyController::half_accuracy_speed, {0.1, 100})
        .field("fight_distance", &EnemyController::fight_distance, {0, 2000})
        .field("shot_sound", &EnemyController::shot_sound)
        .value_check(&EnemyController::check_scene_values);
}

}  // namespace vandor
