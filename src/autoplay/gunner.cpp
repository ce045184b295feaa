#include "autoplay/gunner.hpp"

#include "autoplay/knowing_senses.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone_search.hpp"
#include "fps-kit/player_controller.hpp"
#include "fps-kit/weapon.hpp"
#include "fps-kit/weapon_switcher.hpp"
#include "mission/enemies_finder.hpp"
#include "platform/component_lookup.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics_world.hpp"

namespace vandor {

namespace {

// How far the eyes reach: farther than any level is wide.
constexpr float kSightRange = 500.0f;
// Unsticking: the body should cover this much ground in each check period while walking.
constexpr double kStuckCheckSeconds = 0.5;
constexpr float kStuckDistance = 0.3f;
constexpr double kSidestepSeconds = 0.8;
// A reload once no enemy has been in sight for this long.
constexpr double kReloadAfterSeconds = 1.5;

EnemyDamage* enemy_of(GameObject* object) {
    return object ? object->get_component_in_parent<EnemyDamage>() : nullptr;
}

// Yaw about the world's up axis and pitch (positive looks down), in degrees, as the mouse-look
// camera measures them.
Vec2 yaw_pitch(const Vec3& direction) {
    const Vec3 d = glm::normalize(direction);
    return {yaw_degrees(d), -glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)))};
}

// The direction of a yaw and pitch as yaw_pitch() gives them.
Vec3 direction_of(const Vec2& yaw_pitch_degrees) {
    const float yaw = glm::radians(yaw_pitch_degrees.x);
    const float pitch = glm::radians(yaw_pitch_degrees.y);
    return {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

}  // namespace

Gunner::Gunner(Engine& engine) : Gunner(engine, std::make_unique<KnowingSenses>(engine)) {}

Gunner::Gunner(Engine& engine, std::unique_ptr<BotSenses> senses)
    : engine_(engine), senses_(std::move(senses)) {}

void Gunner::step() {
    Input& input = engine_.input();
    PlayerController* player = PlayerController::live(engine_);
    if (!player || !player->in_control()) {
        pressed_last_frame_ = false;
        return;
    }
    const double now = engine_.clock().time();
    senses_->look(*player);
    const Vec3 eye = player->eye_position();
    const auto* hands = first_active_component<WeaponSwitcher>(engine_);
    const float engage = engage_distance(hands ? hands->drawn() : nullptr);
    EnemyDamage* target = choose_target(eye, engage < kEngageDistance);
    if (target) choose_gun(glm::length(senses_->believed_position(*target) - eye));
    target_ = target ? &target->game_object() : nullptr;
    const bool visible = target && senses_->sees(*target);
    if (visible) last_sight_time_ = now;
    if (!target && fired_since_reload_ && now - last_sight_time_ > kReloadAfterSeconds) {
        input.reload_pressed = true;
        fired_since_reload_ = false;
    }
    if (!visible && (follow_heading(*player) || !target)) {
        pressed_last_frame_ = false;
        return;
    }

    const Vec3 aim = senses_->believed_position(*target);
    const Vec2 error = senses_->aim_error(*target);
    turn_towards(eye, player->view_direction(), aim, error);

    const Vec3 to_aim = aim - eye;
    const Vec3 aimed = error == Vec2(0.0f) ? to_aim : direction_of(yaw_pitch(to_aim) + error);
    const float off_degrees = glm::degrees(std::acos(std::clamp(
        glm::dot(glm::normalize(aimed), glm::normalize(player->view_direction())), -1.0f, 1.0f)));
    const bool in_reach = engage >= kEngageDistance || glm::length(to_aim) <= 1.5f * engage;
    if (visible && in_reach && off_degrees < kFireConeDegrees && under_crosshair(*player)) {
        // Held for automatic weapons, pressed afresh every other frame for the others.
        input.fire = true;
        input.fire_pressed = !pressed_last_frame_;
        pressed_last_frame_ = input.fire_pressed;
        fired_since_reload_ = true;
    } else {
        pressed_last_frame_ = false;
    }
    walk(*player, !visible || glm::length(to_aim) > engage);
}

float Gunner::engage_distance(const Weapon* gun) {
    if (!gun || gun->pellets <= 1 || gun->spread <= 0.0f) return kEngageDistance;
    return std::min(kEngageDistance, kPelletConeRadius / std::tan(glm::radians(gun->spread)));
}

void Gunner::choose_gun(float distance) {
    const auto* hands = first_active_component<WeaponSwitcher>(engine_);
    if (!hands) return;
    const Weapon* drawn = hands->drawn();
    // The shop lists the guns from the cheapest, so the last owned one that reaches is the best.
    // A scattering gun already drawn is kept a little farther than it is drawn for, so that the
    // bot does not switch back and forth at the edge.
    for (auto i = static_cast<std::int32_t>(hands->weapons.size()) - 1; i >= 0; --i) {
        const Weapon* gun = hands->weapons[static_cast<std::size_t>(i)].get();
        if (!gun || !WeaponSwitcher::owned(engine_.prefs(), i)) continue;
        const float reach = engage_distance(gun) * (gun == drawn ? 1.5f : 1.0f);
        if (reach < kEngageDistance && distance > reach) continue;
        if (gun != drawn) engine_.input().weapon_pressed = i;
        return;
    }
}

EnemyDamage* Gunner::choose_target(const Vec3& eye, bool close_range) {
    // The enemy in the sights first, then the one being fought, then the nearest in sight, and
    // with none in sight the nearest, to walk towards. Up close the nearest in sight is the
    // threat to deal with, wherever the sights are.
    const EnemiesFinder* finder = EnemiesFinder::Instance();
    if (EnemyDamage* sighted = finder ? enemy_of(finder->FindTargetEnemy()) : nullptr;
        !close_range && sighted && sighted->alive() && senses_->sees(*sighted))
        return sighted;
    if (EnemyDamage* current = enemy_of(target_.get());
        !close_range && current && current->alive() && senses_->sees(*current))
        return current;
    EnemyDamage* nearest_seen = nullptr;
    EnemyDamage* nearest = nullptr;
    float seen_distance = std::numeric_limits<float>::max();
    float distance = std::numeric_limits<float>::max();
    for (EnemyDamage* enemy : senses_->known_enemies()) {
        const float d = glm::length(senses_->believed_position(*enemy) - eye);
        if (d < distance) {
            distance = d;
            nearest = enemy;
        }
        if (d < seen_distance && senses_->sees(*enemy)) {
            seen_distance = d;
            nearest_seen = enemy;
        }
    }
    return nearest_seen ? nearest_seen : nearest;
}

EnemyDamage* Gunner::under_crosshair(const PlayerController& player) {
    QueryFilter filter;
    filter.ignore = &player.game_object();
    const auto hit = engine_.physics().raycast(
        player.eye_position(), glm::normalize(player.view_direction()), kSightRange, filter);
    EnemyDamage* enemy = hit ? enemy_of(hit->object) : nullptr;
    return enemy && enemy->alive() ? enemy : nullptr;
}

void Gunner::turn_towards(const Vec3& eye, const Vec3& view, const Vec3& point, Vec2 error) {
    if (glm::length(point - eye) < 1e-4f) return;
    const Vec2 now = yaw_pitch(view);
    const Vec2 wanted = yaw_pitch(point - eye) + error;
    // Eased like a hand closing on its aim, within the fastest turn the senses allow.
    const Vec2 turn =
        senses_->hold_turn(0.6f * Vec2(std::remainder(wanted.x - now.x, 360.0f), wanted.y - now.y));
    Input& input = engine_.input();
    input.look.x = turn.x;
    // Input::look.y turns upward; a positive pitch looks down.
    input.look.y = -turn.y;
}

bool Gunner::follow_heading(const PlayerController& player) {
    const std::optional<Heading> heading = senses_->heading(player);
    if (!heading) return false;
    // Looks ahead at eye height, the way a player walks, not down at the goal's foot.
    const Vec3 eye = player.eye_position();
    Vec3 goal = heading->point;
    goal.y = eye.y;
    turn_towards(eye, player.view_direction(), goal);
    if (heading->walk) walk(player, true);
    return true;
}

void Gunner::walk(const PlayerController& player, bool forward) {
    Input& input = engine_.input();
    const double now = engine_.clock().time();
    const Vec3 position = player.transform().position();
    if (now - last_check_time_ >= kStuckCheckSeconds) {
        const Vec3 moved = position - last_position_;
        const bool stuck = forward && glm::length(Vec2(moved.x, moved.z)) < kStuckDistance;
        if (stuck && now >= sidestep_until_) {
            sidestep_until_ = now + kSidestepSeconds;
            sidestep_direction_ = -sidestep_direction_;
            input.jump_pressed = true;
        }
        last_position_ = position;
        last_check_time_ = now;
    }
    if (now < sidestep_until_) {
        input.move = {sidestep_direction_, 0.3f};
        return;
    }
    input.move = {0.0f, forward ? 1.0f : 0.0f};
}

}  // namespace vandor
