#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>

#include "autoplay/bot_senses.hpp"
#include "autoplay/hud_reading.hpp"
#include "autoplay/player_sight.hpp"
#include "platform/handles.hpp"

namespace vandor {

class Engine;

// The bot with a player's limits. It sees an enemy only inside the drawn view and in line of
// sight, takes it in after a reaction delay, remembers where it last saw one for a while, and
// otherwise knows only what the play screen shows: the objective's marker, marked enemies and the
// damage arcs. It turns at most 360 degrees a second and its aim strays like a player's. With
// nothing to go by it looks round and walks where the way is open and it has not been.
class PlayerSenses : public BotSenses {
  public:
    // A place it saw an enemy is remembered this long, or until it gets there.
    static constexpr double kMemorySeconds = 8.0;
    static constexpr float kArrivedDistance = 2.5f;
    // Exploring: a look round every so often, and a fresh choice of way twice a second.
    static constexpr double kLookRoundEverySeconds = 8.0;
    static constexpr double kLookRoundSeconds = 3.0;
    static constexpr double kChooseWayEverySeconds = 0.5;
    // The view's width over its height where no window says otherwise (1280 x 720).
    static constexpr float kAspect = 16.0f / 9.0f;

    PlayerSenses(Engine& engine, std::uint64_t seed);

    void look(const PlayerController& player) override;
    std::vector<EnemyDamage*> known_enemies() override;
    bool sees(EnemyDamage& enemy) override;
    Vec3 believed_position(EnemyDamage& enemy) override;
    Vec2 aim_error(EnemyDamage& enemy) override;
    Vec2 hold_turn(const Vec2& turn) const override;
    std::optional<Heading> heading(const PlayerController& player) override;

    // The player's view this frame: its eye, direction and the camera's opening.
    ViewCone view_of(const PlayerController& player) const;

  private:
    struct Sighting {
        ObjectRef enemy;
        Vec3 last_seen{0.0f};  // the part of it shown last: its body, or its head over cover
        double seen_at = 0.0;
        bool in_sight = false;  // seen and taken in this frame
    };
    using Cell = std::pair<int, int>;

    // The enemy's body, or else its head, where the view shows it; none when neither shows.
    std::optional<Vec3> visible_point(const ViewCone& view, EnemyDamage& enemy) const;
    // The bearing (degrees from ahead) of the way most open and least walked.
    float choose_way(const PlayerController& player) const;
    float open_distance(const Vec3& from, float yaw_degrees, float most) const;
    static Cell cell_of(const Vec3& point);

    Engine& engine_;
    ReactionClock reactions_;
    AimError aim_error_;
    ObjectId aimed_at_ = 0;
    std::unordered_map<ObjectId, Sighting> sightings_;
    HudReading hud_;
    std::set<Cell> walked_;
    double now_ = 0.0;
    // Exploring.
    bool exploring_ = false;
    double look_round_until_ = -1.0;
    double next_look_round_ = 0.0;
    double next_way_choice_ = 0.0;
    float way_yaw_ = 0.0f;
};

}  // namespace vandor
