#pragma once

#include <cstdint>
#include <optional>

#include "fps-kit/enemy_senses.hpp"
#include "fps-kit/enemy_spawner.hpp"
#include "fps-kit/enemy_steering.hpp"
#include "fps-kit/gun_action.hpp"
#include "fps-kit/waypoint_group.hpp"
#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace vandor {

class CharacterController;
class PlayerController;
class PlayerDamage;
class ValueCheck;

// What an enemy is doing.
enum class EnemyState {
    Idle,         // stands where it is
    Patrol,       // walks its route
    Watch,        // holds its position and looks about
    MoveTo,       // goes where it was ordered
    Investigate,  // goes to where it heard a shot
    Hunt,         // goes after the player: ordered to, or where it last saw the player
    Fight,        // sees the player: keeps its fighting distance and shoots
    Dead,
};

// An enemy's orders and the AI that carries them out. Spawners and scenes set up the orders (the
// route, patrol or watch, hunting, a destination); every frame the enemy then patrols its route
// from current_waypoint, stands watch, notices the player by sight (a view cone and a clear line,
// looked for a few times a second) and by the sound of shots, hunts the player, keeps its
// fighting distance and shoots back after a reaction delay, with a chance to hit that falls with
// the distance and with the player's speed. It walks on its non-solid CharacterController (no
// controller: it only turns and shoots), steers round scenery, and when it makes no headway it
// takes another way or gives up the goal and fights from where it stands. When it dies
// (EnemyDamage) the AI stops and it tells its spawner.
class EnemyController : public Component {
  public:
    // The spawner that created this enemy; empty for enemies placed in the scene.
    Ref<EnemySpawner> spawner;
    // Created at run time by a spawner rather than placed in the scene.
    bool spawned = false;
    // Goes after the player instead of keeping to its route.
    bool hunt_player = false;
    Ref<WaypointGroup> waypoints;
    // Walks its route; otherwise it stays where it is until it sees the player.
    bool patrol = true;
    // Holds its position and looks out.
    bool stand_watch = false;
    // The waypoint its route starts from when it spawns (or, placed in the scene, when it
    // starts); kNearestWaypoint: the one nearest to it, so that enemies placed along one route
    // spread over it.
    static constexpr std::int32_t kNearestWaypoint = -1;
    std::int32_t first_waypoint = 0;

    // Moving, in units per second and degrees per second.
    float walk_speed = 1.6f;
    float run_speed = 3.6f;
    float turn_speed = 270.0f;
    // A waypoint or destination this close (horizontally) is reached.
    float arrive_distance = 0.6f;
    // Seconds it stands at each waypoint of its route.
    float waypoint_pause = 1.0f;

    // Seeing: how far, the whole opening of its view cone in degrees, the height of its eyes
    // above its position, and how often it looks (seconds).
    float sight_range = 35.0f;
    float view_angle = 120.0f;
    float eye_height = 0.75f;
    float look_interval = 0.2f;
    // A player whose flashlight shines is seen this many times as far.
    float lit_sight_factor = 1.6f;
    // The colour its outline lights up in against the dark (RenderSettings::rim_light), while it
    // lives; a boss has a colour of its own.
    Color outline_color{1.0f, 0.55f, 0.25f, 1.0f};
    // Seconds it keeps hunting where it last saw the player, or goes on looking where it heard a
    // shot, before it returns to its orders.
    float search_time = 8.0f;

    // Its gun: damage per hit, reach, seconds between shots (the same gun timing as the
    // player's weapons, with no magazine to run dry), seconds from first seeing the player to its
    // first shot, and how the chance to hit falls off.
    float damage = 8.0f;
    float range = 40.0f;
    float fire_interval = 0.7f;
    float reaction_time = 0.6f;
    float accuracy = 0.85f;  // chance to hit a standing target at point blank
    float half_accuracy_distance = 15.0f;
    float half_accuracy_speed = 4.0f;
    // It closes in to this distance from the player, and stands there to fight.
    float fight_distance = 10.0f;
    AudioClipRef shot_sound{"gunshot_rifle"};

    // The waypoint it walks to next.
    std::int32_t current_waypoint() const { return current_waypoint_; }
    // Where it was last told to go, and whether running; empty until it is told.
    const std::optional<Vec3>& destination() const { return destination_; }
    bool running() const { return running_; }
    EnemyState state() const { return state_; }
    // It saw the player at its last look.
    bool sees_player() const { return sees_player_; }
    // Horizontal velocity of its last step, and its length, in units per second.
    const Vec3& velocity() const { return velocity_; }
    float speed() const;
    // Shots fired, and shots that hit the player.
    int shots_fired() const { return shots_fired_; }
    int shots_hit() const { return shots_hit_; }

    // The enemy enters play: its route starts again from first_waypoint.
    void spawn();
    // Orders the enemy to `position`, running when `run` is true.
    void move_to(const Vec3& position, bool run);
    // A shot or blast was heard from `position` (see make_noise).
    void hear(const Vec3& position);
    // Where the last noise it heard came from; empty until it hears one.
    const std::optional<Vec3>& heard() const { return heard_; }
    // The enemy died: the AI stops for good and its spawner hears of it.
    void on_killed();

    void check_scene_values(const ValueCheck& check);

  protected:
    void start() override;
    void update() override;

  private:
    // Where the player is, as this enemy aims at it.
    struct Target {
        PlayerDamage* damage = nullptr;
        GameObject* body = nullptr;
        Vec3 eye{0.0f};
        Vec3 chest{0.0f};
        float speed = 0.0f;
        float shown_share = 1.0f;  // of its standing height: crouched, it is harder to hit
        // The player plays: no story, no slowed time after the level's last kill.
        bool in_play = true;
    };
    std::optional<Target> find_target(double now, float dt);
    void look(const Target& target, double now);
    EnemyState choose_state(const std::optional<Target>& target, double now) const;
    void act(const std::optional<Target>& target, double now, float dt);
    // How near it closes in to the player: its fighting distance, and never into the player's
    // body.
    float holding_distance() const;
    // In a state that has it going to the player or where the player was.
    bool on_the_way() const;
    bool within_fight(const Target& target) const;
    // It has just come within its holding distance: it looks at once rather than at its next
    // look, so that it stops there and not a look's walk nearer.
    bool comes_within_fight(const Target& target) const;
    // On its way to `goal` near the player, it has come near enough to fight and had a line to the
    // player at its last look: it stops closing in, and fights from there once it sees the player.
    bool holds_off(const std::optional<Target>& target, const Vec3& goal) const;
    void hold_facing(const Target& target, float dt);
    void fight(const Target& target, double now, float dt);
    // Too near the player, it backs away, still facing the player.
    void step_back_from(const Vec3& player, double now, float dt);
    void follow_route(double now, float dt);
    std::int32_t nearest_waypoint(const WaypointGroup& route) const;
    // Walks towards `goal`; true once it is there.
    bool walk_to(const Vec3& goal, bool run, double now, float dt, bool face_heading = true);
    void gave_up(double now);
    void stand(float dt);
    void face(const Vec3& point, float dt);
    void shoot(const Target& target);
    void fall(float dt);
    void settle_on_ground();
    // Gives every shape of its body (and its ragdoll) this rim colour.
    void outline(const Color& color);
    Vec3 eye() const;
    Steering::Body body() const;

    std::int32_t current_waypoint_ = 0;
    std::optional<Vec3> destination_;
    bool running_ = false;
    bool order_pending_ = false;  // the destination is not reached yet
    std::optional<Vec3> heard_;
    double heard_at_ = -1.0e9;

    EnemyState state_ = EnemyState::Idle;
    Ref<PlayerDamage> player_;
    Ref<PlayerController> player_stance_;  // on the player's body, when it has one
    double next_player_search_ = -1.0e9;
    std::optional<Vec3> player_seen_at_;  // where the player was last frame
    float player_speed_ = 0.0f;
    bool sees_player_ = false;
    bool line_to_player_ = false;       // at its last look; see holds_off
    bool looked_within_fight_ = false;  // its last look was within its holding distance
    double next_look_ = 0.0;
    std::optional<Vec3> last_seen_;
    double last_seen_at_ = -1.0e9;
    double first_shot_at_ = 0.0;
    std::optional<GunAction> gun_;  // from fire_interval when it starts
    double pause_until_ = -1.0e9;   // standing at a waypoint
    double hold_until_ = -1.0e9;    // gave up walking: fights from where it stands
    Steering steering_;
    ProgressWatch progress_;
    int stuck_count_ = 0;
    bool blocked_ = false;
    float fall_speed_ = 0.0f;
    double next_fall_check_ = -1.0e9;  // held up by what it cannot stand on until then
    Vec3 velocity_{0.0f};
    int shots_fired_ = 0;
    int shots_hit_ = 0;
};

void register_enemy_controller();

}  // namespace vandor
