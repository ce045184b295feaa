#include "autoplay/player_senses.hpp"

#include <algorithm>
#include <cmath>

#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/hit_zone_search.hpp"
#include "fps-kit/player_controller.hpp"
#include "platform/desktop_settings.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"

namespace vandor {

namespace {

// Looking round: the view is led this far ahead of itself, which the Gunner's easing turns into
// about 120 degrees a second, slow enough to take in what passes through the view.
constexpr float kLookRoundStepDegrees = 3.4f;
// Exploring: ground squares of this side count as walked once the body stood in one.
constexpr float kCellSize = 4.0f;
// A way is looked down this far, at knee and at chest height above the feet.
constexpr float kLookAheadDistance = 12.0f;
constexpr float kKneeHeight = 0.5f;
constexpr float kChestHeight = 1.3f;
// Narrower than this the way is taken as shut.
constexpr float kOpenEnough = 2.0f;
// The bot walks along a damage arc once it points this close to ahead.
constexpr float kWalkAlongArcDegrees = 45.0f;

Vec3 flat_direction(float yaw_degrees) {
    const float yaw = glm::radians(yaw_degrees);
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

}  // namespace

PlayerSenses::PlayerSenses(Engine& engine, std::uint64_t seed)
    : engine_(engine), reactions_(seed), aim_error_(seed * 0x9e3779b97f4a7c15ULL + 1) {}

ViewCone PlayerSenses::view_of(const PlayerController& player) const {
    ViewCone view;
    view.eye = player.eye_position();
    view.direction = player.view_direction();
    view.aspect = kAspect;
    if (const Camera* lens = active_camera(engine_))
        view.vertical_fov_degrees = lens->vertical_fov(
            static_cast<float>(DesktopSettings(engine_.prefs()).get(DesktopSetting::FieldOfView)));
    return view;
}

std::optional<Vec3> PlayerSenses::visible_point(const ViewCone& view, EnemyDamage& enemy) const {
    std::vector<Vec3> points{aim_point(enemy)};
    if (HitZone* head = find_hit_zone(enemy, HitZoneKind::Head))
        points.push_back(hit_zone_centre(head->game_object()));
    for (const Vec3& point : points)
        if (in_view(view, point) && in_line_of_sight(engine_, view.eye, enemy, point)) return point;
    return std::nullopt;
}

PlayerSenses::Cell PlayerSenses::cell_of(const Vec3& point) {
    return {static_cast<int>(std::floor(point.x / kCellSize)),
            static_cast<int>(std::floor(point.z / kCellSize))};
}

void PlayerSenses::look(const PlayerController& player) {
    now_ = engine_.clock().time();
    hud_ = read_hud(engine_);
    const Vec3 feet = player.transform().position();
    // Ground next to where it walked counts as looked over too.
    const Cell here = cell_of(feet);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) walked_.insert({here.first + dx, here.second + dz});

    const ViewCone view = view_of(player);
    for (EnemyDamage* enemy : EnemyDamage::live_enemies(engine_)) {
        const ObjectId id = enemy->game_object().id();
        const std::optional<Vec3> shown = visible_point(view, *enemy);
        if (reactions_.noticed(id, shown.has_value(), now_)) {
            sightings_[id] = {&enemy->game_object(), *shown, now_, true};
        } else if (auto known = sightings_.find(id); known != sightings_.end()) {
            known->second.in_sight = false;
        }
    }
    // A marker on screen tells where an enemy out of sight is, for as long as it shows.
    for (EnemyDamage* enemy : hud_.marked) {
        Sighting& known = sightings_[enemy->game_object().id()];
        if (known.in_sight) continue;
        known.enemy = &enemy->game_object();
        known.last_seen = aim_point(*enemy);
        known.seen_at = now_;
    }
    std::erase_if(sightings_, [&](const auto& entry) {
        const Sighting& s = entry.second;
        const GameObject* body = s.enemy.get();
        const EnemyDamage* enemy = body ? body->get_component<EnemyDamage>() : nullptr;
        if (!enemy || !enemy->alive()) return true;
        if (s.in_sight) return false;
        const Vec2 apart(s.last_seen.x - feet.x, s.last_seen.z - feet.z);
        return now_ - s.seen_at > kMemorySeconds || glm::length(apart) < kArrivedDistance;
    });
}

std::vector<EnemyDamage*> PlayerSenses::known_enemies() {
    std::vector<EnemyDamage*> known;
    for (const auto& [id, sighting] : sightings_)
        if (const GameObject* body = sighting.enemy.get())
            if (EnemyDamage* enemy = body->get_component<EnemyDamage>()) known.push_back(enemy);
    // In the order they were first registered, so that a run plays the same every time.
    std::sort(known.begin(), known.end(), [](const EnemyDamage* a, const EnemyDamage* b) {
        return a->game_object().id() < b->game_object().id();
    });
    return known;
}

bool PlayerSenses::sees(EnemyDamage& enemy) {
    const auto known = sightings_.find(enemy.game_object().id());
    return known != sightings_.end() && known->second.in_sight;
}

Vec3 PlayerSenses::believed_position(EnemyDamage& enemy) {
    const auto known = sightings_.find(enemy.game_object().id());
    return known == sightings_.end() ? aim_point(enemy) : known->second.last_seen;
}

Vec2 PlayerSenses::aim_error(EnemyDamage& enemy) {
    if (enemy.game_object().id() != aimed_at_) {
        aimed_at_ = enemy.game_object().id();
        aim_error_.new_target(now_);
    }
    return aim_error_.at(now_);
}

Vec2 PlayerSenses::hold_turn(const Vec2& turn) const {
    return limit_turn(turn, engine_.clock().delta_time(), kMaxTurnDegreesPerSecond);
}

std::optional<Heading> PlayerSenses::heading(const PlayerController& player) {
    const Vec3 eye = player.eye_position();
    const float view_yaw = yaw_degrees(player.view_direction());
    // Shot at by someone out of sight: turn to where the arc points, and go that way.
    if (hud_.damage_bearing)
        return Heading{eye + flat_direction(view_yaw + *hud_.damage_bearing) * 10.0f,
                       std::abs(*hud_.damage_bearing) < kWalkAlongArcDegrees};
    if (hud_.marker) {
        exploring_ = false;
        return Heading{*hud_.marker, true};
    }
    if (!sightings_.empty()) {
        exploring_ = false;
        return std::nullopt;
    }
    // Nothing to go by: look round now and then, and walk the most open way not yet walked.
    if (!exploring_) {
        exploring_ = true;
        next_look_round_ = now_;
        next_way_choice_ = now_;
    }
    if (now_ >= next_look_round_) {
        look_round_until_ = now_ + kLookRoundSeconds;
        next_look_round_ = now_ + kLookRoundEverySeconds;
    }
    if (now_ < look_round_until_) {
        next_way_choice_ = now_;
        return Heading{eye + flat_direction(view_yaw + kLookRoundStepDegrees) * 10.0f, false};
    }
    if (now_ >= next_way_choice_) {
        way_yaw_ = view_yaw + choose_way(player);
        next_way_choice_ = now_ + kChooseWayEverySeconds;
    }
    return Heading{eye + flat_direction(way_yaw_) * 10.0f, true};
}

float PlayerSenses::open_distance(const Vec3& from, float yaw_degrees, float most) const {
    const PlayerController* player = PlayerController::live(engine_);
    QueryFilter filter;
    filter.ignore = player ? &player->game_object() : nullptr;
    const auto hit = engine_.physics().raycast(from, flat_direction(yaw_degrees), most, filter);
    return hit ? hit->distance : most;
}

float PlayerSenses::choose_way(const PlayerController& player) const {
    const Vec3 centre = player.transform().position();
    const float feet_y = centre.y - (player.eye_position().y - centre.y) - 0.2f;
    const float view_yaw = yaw_degrees(player.view_direction());
    float best_bearing = 180.0f;
    float best_score = -1e9f;
    for (const float bearing : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 120.0f, -120.0f,
                                150.0f, -150.0f, 180.0f}) {
        const float yaw = view_yaw + bearing;
        float open = kLookAheadDistance;
        for (const float height : {kKneeHeight, kChestHeight})
            open = std::min(open, open_distance({centre.x, feet_y + height, centre.z}, yaw, open));
        if (open < kOpenEnough) continue;
        int unwalked = 0;
        for (float along = kCellSize; along <= open; along += kCellSize)
            if (!walked_.contains(cell_of(centre + flat_direction(yaw) * along))) ++unwalked;
        const float score = open / kLookAheadDistance + 0.7f * static_cast<float>(unwalked) -
                            std::abs(bearing) / 180.0f * 0.5f;
        if (score > best_score) {
            best_score = score;
            best_bearing = bearing;
        }
    }
    return best_bearing;
}

}  // namespace vandor
