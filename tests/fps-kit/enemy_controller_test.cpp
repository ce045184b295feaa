#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "enemy_arena.hpp"
#include "fps-kit/enemy_senses.hpp"
#include "fps-kit/noise.hpp"
#include "fps-kit/player_controller.hpp"
#include "platform/input.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace vandor::testing {
namespace {

float flat_distance_to_origin(const Vec3& at) {
    return glm::length(Vec3(at.x, 0, at.z));
}

// How far, in degrees, the enemy is turned from facing the player at the origin.
float turned_from_origin(const EnemyController& enemy) {
    const Vec3 where = enemy.transform().position();
    const Vec3 to_player = glm::normalize(Vec3(-where.x, 0, -where.z));
    const Vec3 forward = enemy.transform().forward();
    return glm::degrees(std::acos(std::clamp(
        glm::dot(to_player, glm::normalize(Vec3(forward.x, 0, forward.z))), -1.0f, 1.0f)));
}

class EnemyControllerTest : public EnemyArenaTest {
  protected:
    // Runs `seconds` of game time; the nearest the enemy came to the player at the origin.
    float nearest_approach_over(double seconds) {
        float nearest = 1e9f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            frames(1);
            nearest = std::min(nearest, flat_distance_to_origin(enemy_position()));
        }
        return nearest;
    }
};

TEST_F(EnemyControllerTest, ItSeesThePlayerOnlyInItsViewConeOverAClearLine) {
    const struct {
        const char* name;
        float z;
        float yaw;
        bool wall;
        bool sees;
    } cases[] = {
        {"in front, in the open", 12, 180, false, true},
        {"behind a wall", 12, 180, true, false},
        {"turned away", 12, 0, false, false},
        {"beyond its sight", 60, 180, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json objects = {player_at({0, 0.9, 0}), enemy_at(0, c.z, c.yaw, {{"sight_range", 35}})};
        if (c.wall) objects.push_back(wall("Wall", {0, 1.5, 5}, {6, 3, 0.5}));
        play(arena(objects));
        run_game_seconds(0.5);
        EXPECT_EQ(enemy().sees_player(), c.sees);
        EXPECT_EQ(enemy().state() == EnemyState::Fight, c.sees);
    }
}

// It looks a few times a second, not on every frame: a wall taken away is noticed at its next
// look.
TEST_F(EnemyControllerTest, ItLooksAtIntervals) {
    play(arena({player_at({0, 0.9, 0}), enemy_at(0, 12, 180, {{"look_interval", 0.5}}),
                wall("Wall", {0, 1.5, 5}, {6, 3, 0.5})}));
    run_game_seconds(1.0);
    ASSERT_FALSE(enemy().sees_player());
    engine->destroy(at("Wall"));
    frames(2);
    int frames_until_seen = 2;
    while (!enemy().sees_player() && frames_until_seen < 120) {
        frames(1);
        ++frames_until_seen;
    }
    EXPECT_TRUE(enemy().sees_player());
    EXPECT_LE(frames_until_seen, 31);
}

TEST_F(EnemyControllerTest, AShotItHearsTurnsItToThePlayer) {
    play(arena({player_at({0, 0.9, 0}), enemy_at(0, 12, 0)}));
    run_game_seconds(1.0);
    ASSERT_FALSE(enemy().sees_player());
    make_noise(*engine, Vec3(0, 1.5, 0), 5.0f);  // too far away to hear
    run_game_seconds(1.0);
    EXPECT_FALSE(enemy().heard());
    EXPECT_FALSE(enemy().sees_player());

    make_noise(*engine, Vec3(0, 1.5, 0), 30.0f);
    frames(1);
    EXPECT_EQ(enemy().state(), EnemyState::Investigate);
    run_game_seconds(2.0);
    EXPECT_TRUE(enemy().sees_player());
    EXPECT_EQ(enemy().state(), EnemyState::Fight);
}

// The first shot waits for the reaction time after the player comes into view; then one shot
// every fire_interval, each hit taking `damage` off the player.
TEST_F(EnemyControllerTest, ItShootsBackAfterItsReactionTime) {
    play(arena({player_at({0, 0.9, 0}), wall("Wall", {0, 1.5, 5}, {6, 3, 0.5}),
                enemy_at(0, 8, 180,
                         {{"reaction_time", 1.0},
                          {"fire_interval", 0.5},
                          {"damage", 7},
                          {"fight_distance", 20},
                          {"look_interval", 0.1}})}));
    run_game_seconds(1.0);
    ASSERT_EQ(enemy().shots_fired(), 0);
    engine->destroy(at("Wall"));
    while (!enemy().sees_player()) frames(1);
    const double seen_at = engine->clock().time();
    while (enemy().shots_fired() == 0 && engine->clock().time() < seen_at + 3.0) frames(1);
    const double reaction = engine->clock().time() - seen_at;
    EXPECT_GE(reaction, 1.0 - 1e-6);
    EXPECT_LE(reaction, 1.0 + 2.5 * kFrame);
    // The shot gives the shooter away: a flash at its muzzle, in front of its eyes, and a tracer.
    // The tracer glows, so it stops short of the player's eyes instead of streaking across them.
    std::vector<std::string> marks;
    Vec3 flash_at{0.0f};
    float tracer_near_end = 1e9f;
    for (const GameObject* mark : at("ShotEffects").children()) {
        marks.push_back(mark->name());
        if (mark->name() == "MuzzleFlash") flash_at = mark->transform().position();
        if (mark->name() == "Tracer")
            tracer_near_end =
                mark->transform().position().z - mark->transform().local_scale().z / 2;
    }
    EXPECT_THAT(marks, ::testing::IsSupersetOf({"MuzzleFlash", "Tracer"}));
    EXPECT_NEAR(flash_at.z, enemy_position().z - 0.3f, 0.05f);
    EXPECT_GE(tracer_near_end, 1.9f) << "the player stands at the origin";

    run_game_seconds(5.0);
    EXPECT_NEAR(enemy().shots_fired(), 11, 1);
    EXPECT_GT(enemy().shots_hit(), 0);
    EXPECT_FLOAT_EQ(player().hit_points, 100.0f - 7.0f * static_cast<float>(enemy().shots_hit()));
}

TEST_F(EnemyControllerTest, TheChanceToHitFallsWithDistanceAndTargetSpeed) {
    const enemy_senses::Accuracy aim{0.8f, 15.0f, 4.0f};
    EXPECT_FLOAT_EQ(enemy_senses::hit_chance(aim, 0.0f, 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(enemy_senses::hit_chance(aim, 15.0f, 0.0f), 0.4f);
    EXPECT_FLOAT_EQ(enemy_senses::hit_chance(aim, 15.0f, 4.0f), 0.2f);
    float previous = 1.0f;
    for (const float distance : {2.0f, 5.0f, 10.0f, 20.0f, 40.0f}) {
        const float chance = enemy_senses::hit_chance(aim, distance, 0.0f);
        EXPECT_LT(chance, previous) << distance;
        EXPECT_LT(enemy_senses::hit_chance(aim, distance, 6.0f), chance) << distance;
        previous = chance;
    }
}

// Many shots at a near, a far and a near but running player: the share that hits follows the
// chance, which falls with the distance and with the player's speed as the enemy sees it move.
TEST_F(EnemyControllerTest, ItHitsANearStillPlayerMoreThanAFarOrRunningOne) {
    const struct {
        const char* name;
        float distance;
        float speed;  // the player runs to and fro across the enemy's view
        float expected;
    } cases[] = {
        {"near, standing", 4.0f, 0.0f, 0.8f * 15.0f / 19.0f},
        {"far, standing", 30.0f, 0.0f, 0.8f * 15.0f / 45.0f},
        {"near, running", 4.0f, 6.0f, 0.8f * 15.0f / 19.0f * 4.0f / 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.seed(11);
        play(arena({player_at({0, 0.9, 0}, 1.0e6f), enemy_at(0, c.distance, 180,
                                                             {{"reaction_time", 0},
                                                              {"fire_interval", 0.05},
                                                              {"fight_distance", 50},
                                                              {"accuracy", 0.8},
                                                              {"half_accuracy_distance", 15},
                                                              {"half_accuracy_speed", 4}})}));
        Transform& player = at("Player").transform();
        float x = 0.0f, heading = 1.0f;
        for (int frame = 0; frame < 60 * 15; ++frame) {
            x += heading * c.speed * static_cast<float>(kFrame);
            if (std::abs(x) > 1.0f) heading = -heading;
            player.set_position(Vec3(x, 0.9f, 0.0f));
            frames(1);
        }
        ASSERT_GT(enemy().shots_fired(), 200);
        const float share =
            static_cast<float>(enemy().shots_hit()) / static_cast<float>(enemy().shots_fired());
        EXPECT_NEAR(share, c.expected, 0.08f);
    }
}

// A crouched player shows less of its body: the share of shots that hit falls by the crouched
// height over the standing one.
TEST_F(EnemyControllerTest, ItHitsACrouchedPlayerLessOften) {
    const struct {
        const char* name;
        bool crouched;
        float expected;
    } cases[] = {
        {"standing", false, 0.8f * 15.0f / 19.0f},
        {"crouched", true, 0.8f * 15.0f / 19.0f * 1.1f / 1.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.seed(11);
        play(arena({walking_player(1.0e6f), enemy_at(0, 4, 180,
                                                     {{"reaction_time", 0},
                                                      {"fire_interval", 0.05},
                                                      {"accuracy", 0.8},
                                                      {"half_accuracy_distance", 15},
                                                      {"half_accuracy_speed", 4}})}));
        engine->input().crouch = c.crouched;
        run_game_seconds(15.0);
        ASSERT_EQ(component<PlayerController>("Player").crouched(), c.crouched);
        ASSERT_GT(enemy().shots_fired(), 200);
        const float share =
            static_cast<float>(enemy().shots_hit()) / static_cast<float>(enemy().shots_fired());
        EXPECT_NEAR(share, c.expected, 0.08f);
    }
}

// While the player is out of play (time slowed, as by the kill camera after the level's last
// kill) it holds its fire; at full speed it fires again.
TEST_F(EnemyControllerTest, ItHoldsItsFireWhileThePlayerIsOutOfPlay) {
    play(arena({walking_player(1.0e6f),
                enemy_at(0, 6, 180, {{"reaction_time", 0}, {"fire_interval", 0.1}})}));
    run_game_seconds(1.0);
    ASSERT_GT(enemy().shots_fired(), 0);
    engine->clock().set_time_scale(0.2f);
    frames(2);
    const int before = enemy().shots_fired();
    run_game_seconds(1.0);
    EXPECT_EQ(enemy().shots_fired(), before) << "fired in slowed time";
    engine->clock().set_time_scale(1.0f);
    run_game_seconds(1.0);
    EXPECT_GT(enemy().shots_fired(), before);
}

// Ordered to a spot behind a wall, it walks round the wall's end; ordered out of a closed room, it
// gives the order up instead of pushing against the walls or going round in circles.
TEST_F(EnemyControllerTest, ItWalksRoundAWallAndNeverStaysStuck) {
    play(arena({wall("Wall", {-1, 1.5, 0}, {8, 3, 0.5}), enemy_at(0, -4, 0)}));
    frames(1);
    enemy().move_to(Vec3(0, 0, 4), false);
    run_game_seconds(20.0);
    EXPECT_LT(glm::length(Vec3(enemy_position().x, 0, enemy_position().z) - Vec3(0, 0, 4)), 0.7f);
    EXPECT_NE(enemy().state(), EnemyState::MoveTo);

    // Shut in a room, with the goal outside.
    play(arena({wall("North", {0, 1.5, 2.5}, {5.5, 3, 0.5}),
                wall("South", {0, 1.5, -2.5}, {5.5, 3, 0.5}),
                wall("West", {-2.5, 1.5, 0}, {0.5, 3, 5.5}),
                wall("East", {2.5, 1.5, 0}, {0.5, 3, 5.5}), enemy_at(0, 0, 0)}));
    frames(1);
    enemy().move_to(Vec3(0, 0, 30), false);
    run_game_seconds(15.0);
    EXPECT_NE(enemy().state(), EnemyState::MoveTo);
    const Vec3 stopped = enemy_position();
    run_game_seconds(2.0);
    EXPECT_LT(glm::length(enemy_position() - stopped), 0.05f);
}

// From its first waypoint (or the one nearest to it) it walks the route in turn, and loops.
TEST_F(EnemyControllerTest, ItPatrolsItsRouteInTurnAndLoops) {
    const json route = {
        {"name", "Route"},
        {"components",
         {{{"type", "WaypointGroup"}, {"waypoints", {"Route/A", "Route/B", "Route/C"}}}}},
        {"children",
         {{{"name", "A"}, {"transform", {{"position", {3, 0, 0}}}}},
          {{"name", "B"}, {"transform", {{"position", {3, 0, 3}}}}},
          {{"name", "C"}, {"transform", {{"position", {0, 0, 3}}}}}}}};
    const struct {
        int first_waypoint;
        float z;
        std::vector<std::int32_t> visits;
    } cases[] = {{1, 0.0f, {1, 2, 0, 1, 2}},
                 {EnemyController::kNearestWaypoint, 1.8f, {2, 0, 1, 2, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_waypoint);
        play(arena({route, enemy_at(0, c.z, 0,
                                    {{"waypoints", "Route"},
                                     {"patrol", true},
                                     {"first_waypoint", c.first_waypoint},
                                     {"walk_speed", 2},
                                     {"waypoint_pause", 0}})}));
        frames(1);
        std::vector<std::int32_t> visited = {enemy().current_waypoint()};
        for (int i = 0; i < 60 * 12; ++i) {
            frames(1);
            if (visited.back() != enemy().current_waypoint())
                visited.push_back(enemy().current_waypoint());
        }
        ASSERT_GE(visited.size(), 5u);
        EXPECT_EQ(std::vector<std::int32_t>(visited.begin(), visited.begin() + 5), c.visits);
    }
}

// A hunter goes for the player from out of sight, and once it sees the player it stops at its
// fighting distance.
TEST_F(EnemyControllerTest, AHunterClosesInToItsFightingDistance) {
    play(arena(
        {player_at({0, 0.9, 0}, 1.0e6f),
         enemy_at(0, 30, 0, {{"hunt_player", true}, {"fight_distance", 8}, {"run_speed", 4}})}));
    run_game_seconds(15.0);
    EXPECT_EQ(enemy().state(), EnemyState::Fight);
    const float distance = glm::length(Vec3(enemy_position().x, 0, enemy_position().z));
    EXPECT_GT(distance, 7.0f);
    EXPECT_LT(distance, 9.0f);
}

TEST_F(EnemyControllerTest, ADeadEnemyStopsAndADeadPlayerIsLeftAlone) {
    play(arena({player_at({0, 0.9, 0}), enemy_at(0, 8, 180, {{"reaction_time", 0}})}));
    run_game_seconds(1.0);
    ASSERT_GT(enemy().shots_fired(), 0);
    player().take_damage(player().hit_points);
    const int shots = enemy().shots_fired();
    run_game_seconds(2.0);
    EXPECT_EQ(enemy().shots_fired(), shots);
    EXPECT_FALSE(enemy().sees_player());

    play(arena({player_at({0, 0.9, 0}), enemy_at(0, 8, 180, {{"reaction_time", 0}})}));
    run_game_seconds(0.5);
    component<EnemyDamage>("Enemy").take_damage(100.0f, DeathPath::Plain);
    const int at_death = enemy().shots_fired();
    run_game_seconds(2.0);
    EXPECT_EQ(enemy().state(), EnemyState::Dead);
    EXPECT_EQ(enemy().shots_fired(), at_death);
    EXPECT_LT(enemy_position().y, 0.3f);  // lying on the ground
}

// A player whose flashlight shines is seen from further than one in the dark, and only then.
TEST_F(EnemyControllerTest, ALitPlayerIsSeenFromFurther) {
    const struct {
        const char* name;
        float z;
        bool lit;
        bool sees;
    } cases[] = {
        {"in the dark, within its sight", 30, false, true},
        {"in the dark, beyond its sight", 45, false, false},
        {"lit, beyond its sight in the dark", 45, true, true},
        {"lit, beyond even a lit player's reach", 60, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json torch = {{"name", "Torch"}, {"components", {{{"type", "Flashlight"}, {"on", c.lit}}}}};
        play(arena({player_at({0, 0.9, 0}), torch,
                    enemy_at(0, c.z, 180, {{"sight_range", 35}, {"lit_sight_factor", 1.5}})}));
        run_game_seconds(0.5);
        EXPECT_EQ(enemy().sees_player(), c.sees);
    }
}

// It looks for the player's eyes where they are: lower when the player crouches, so that a
// crouched player is seen in the open and hidden by a low wall that a standing one looks over.
TEST_F(EnemyControllerTest, ItLooksForACrouchedPlayerWhereThePlayersEyesAre) {
    const struct {
        const char* name;
        bool crouched;
        bool low_wall;
        bool sees;
    } cases[] = {
        {"crouched in the open", true, false, true},
        {"crouched behind a low wall", true, true, false},
        {"standing behind a low wall", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json objects = {walking_player(), enemy_at(0, 10, 180, {{"sight_range", 35}})};
        // Its top 1.2 above the ground: over a crouched player's eyes, under a standing one's.
        if (c.low_wall) objects.push_back(wall("LowWall", {0, 0.6, 1.5}, {4, 1.2, 0.3}));
        play(arena(objects));
        engine->input().crouch = c.crouched;
        run_game_seconds(1.0);
        ASSERT_EQ(component<PlayerController>("Player").crouched(), c.crouched);
        EXPECT_EQ(enemy().sees_player(), c.sees);
    }
}

// Its body stands out against the dark in its outline colour while it lives; the dead lose it.
TEST_F(EnemyControllerTest, ItsBodyIsOutlinedWhileItLives) {
    json enemy = enemy_at(0, 8, 180, {{"outline_color", "#ff0000"}});
    enemy["children"].push_back({{"name", "Torso"}, {"components", {{{"type", "MeshRenderer"}}}}});
    play(arena({player_at({0, 0.9, 0}), enemy}));
    frames(1);
    const auto& torso = *at("Enemy/Torso").get_component<MeshRenderer>();
    EXPECT_EQ(torso.rim_color, (Color{1, 0, 0, 1}));
    component<EnemyDamage>("Enemy").take_damage(100.0f, DeathPath::Plain);
    frames(1);
    EXPECT_EQ(torso.rim_color, (Color{0, 0, 0, 1}));

    // Killed before its first frame (a wave's soldier shot as it arrives): never outlined.
    play(arena({player_at({0, 0.9, 0}), enemy}));
    component<EnemyDamage>("Enemy").take_damage(100.0f, DeathPath::Plain);
    frames(2);
    EXPECT_EQ(at("Enemy/Torso").get_component<MeshRenderer>()->rim_color, (Color{0, 0, 0, 1}));
}

// Hunters in file, one behind another (held where they stand), see and shoot past the ones in
// front: each fights from its place, none needs to walk up to the player to find a line of its
// own.
TEST_F(EnemyControllerTest, HuntersInFileAllFightPastOneAnother) {
    json objects = {player_at({0, 0.9, 0}, 1.0e6f)};
    for (int i = 0; i < 3; ++i) {
        json hunter = enemy_at(0, 20.0f + 1.2f * static_cast<float>(i), 180,
                               {{"hunt_player", true},
                                {"accuracy", 1},
                                {"half_accuracy_distance", 2000},
                                {"walk_speed", 0},
                                {"run_speed", 0}});
        hunter["name"] = "Hunter" + std::to_string(i);
        objects.push_back(hunter);
    }
    play(arena(objects));
    run_game_seconds(4.0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& hunter = component<EnemyController>("Hunter" + std::to_string(i));
        EXPECT_EQ(hunter.state(), EnemyState::Fight);
        EXPECT_GT(hunter.shots_hit(), 0);
    }
}

// Enemies that know where the player is, coming from every side for their own reasons, stop
// closing in at their fighting distance once they have a line to the player, and turn to the
// player there. They are blind (a sight range of 0), so that none of this comes from seeing the
// player: each stays in its state. One behind a wall goes on round it until it has its line.
TEST_F(EnemyControllerTest, EnemiesOnTheirWayHoldAtFightingDistance) {
    const json blind = {
        {"sight_range", 0}, {"run_speed", 4}, {"fight_distance", 10}, {"search_time", 30}};
    const struct {
        const char* name;
        float x, z, yaw;
        json ai;
        void (*order)(EnemyController&);
        EnemyState state;
        float nearest;  // it never comes nearer than this
    } cases[] = {
        {"Hunter", 0, 25, 0, {{"hunt_player", true}}, nullptr, EnemyState::Hunt, 9},
        {"Ordered", 24, 0, 90, json::object(),
         [](EnemyController& e) { e.move_to(Vec3(0, 0, 0), true); }, EnemyState::MoveTo, 9},
        {"Listener", -16, -16, 90, json::object(),
         [](EnemyController& e) { e.hear(Vec3(0, 0, 0)); }, EnemyState::Investigate, 9},
        // Round the wall's end, well inside its fighting distance.
        {"BehindTheWall", -14, 0, 90, {{"hunt_player", true}}, nullptr, EnemyState::Hunt, 2.5},
    };
    json objects = {player_at({0, 0.9, 0}, 1.0e6f), wall("Wall", {-5, 1.5, 0}, {0.5, 3, 8})};
    for (const auto& c : cases) {
        json ai = blind;
        ai.update(c.ai);
        json enemy = enemy_at(c.x, c.z, c.yaw, ai);
        enemy["name"] = c.name;
        objects.push_back(enemy);
    }
    play(arena(objects));
    frames(1);
    for (const auto& c : cases)
        if (c.order) c.order(component<EnemyController>(c.name));
    std::map<std::string, float> nearest;
    for (const auto& c : cases) nearest[c.name] = 1e9f;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        frames(1);
        for (const auto& c : cases)
            nearest[c.name] = std::min(
                nearest[c.name],
                flat_distance_to_origin(component<EnemyController>(c.name).transform().position()));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& enemy = component<EnemyController>(c.name);
        const Vec3 where = enemy.transform().position();
        EXPECT_EQ(enemy.state(), c.state);
        EXPECT_LT(enemy.speed(), 0.01f);
        EXPECT_LT(turned_from_origin(enemy), 10.0f);
        EXPECT_TRUE(enemy_senses::clear_line(engine->physics(), enemy.game_object(),
                                             where + Vec3(0, enemy.eye_height, 0), Vec3(0, 1.6f, 0),
                                             at("Player")));
        EXPECT_GT(nearest[c.name], c.nearest);
        EXPECT_LE(flat_distance_to_origin(where), 10.1f);
    }

    // The player moves off: the hunter follows, and holds again at its distance.
    at("Player").transform().set_position(Vec3(0, 0.9, -20));
    run_game_seconds(12.0);
    const auto& hunter = component<EnemyController>("Hunter");
    const float from_player =
        glm::length(Vec3(hunter.transform().position().x, 0, hunter.transform().position().z + 20));
    EXPECT_GT(from_player, 9.0f);
    EXPECT_LE(from_player, 10.1f);
    EXPECT_EQ(hunter.state(), EnemyState::Hunt);
}

// A fighter that loses sight of the player (here for good) hunts on to where it last saw the
// player, but stops again at its fighting distance with a line to the player: losing sight never
// draws it into the player.
TEST_F(EnemyControllerTest, AFighterThatLosesSightStillHoldsItsDistance) {
    for (const bool hunting : {true, false}) {
        SCOPED_TRACE(hunting ? "hunting" : "not hunting");
        play(arena({player_at({0, 0.9, 0}, 1.0e6f), enemy_at(0, 32, 180,
                                                             {{"hunt_player", hunting},
                                                              {"sight_range", 35},
                                                              {"run_speed", 4},
                                                              {"search_time", 30}})}));
        run_game_seconds(1.5);
        ASSERT_EQ(enemy().state(), EnemyState::Fight);
        ASSERT_GT(flat_distance_to_origin(enemy_position()), 20.0f);
        enemy().sight_range = 0.0f;
        const float nearest = nearest_approach_over(12.0);
        EXPECT_EQ(enemy().state(), EnemyState::Hunt);
        EXPECT_GT(nearest, 9.0f);
        EXPECT_LE(flat_distance_to_origin(enemy_position()), 10.1f);
        EXPECT_LT(turned_from_origin(enemy()), 10.0f);
    }
}

// With no fighting distance (or walked up to by the player), an enemy still keeps off the
// player's body; one the player walks up to backs away.
TEST_F(EnemyControllerTest, NoEnemyStandsInThePlayersBody) {
    const struct {
        const char* name;
        float z;
        json ai;
        EnemyState state;
    } cases[] = {
        {"hunting blind", 12, {{"hunt_player", true}, {"sight_range", 0}}, EnemyState::Hunt},
        {"fighting", 12, json::object(), EnemyState::Fight},
        {"walked up to", 0.8f, json::object(), EnemyState::Fight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json ai = {{"sight_range", 35}, {"run_speed", 4}, {"fight_distance", 0}};
        ai.update(c.ai);
        play(arena({player_at({0, 0.9, 0}, 1.0e6f), enemy_at(0, c.z, 180, ai)}));
        run_game_seconds(1.0);
        EXPECT_EQ(enemy().state(), c.state);
        const float nearest = nearest_approach_over(6.0);
        EXPECT_GE(nearest, 1.45f);
        EXPECT_LT(nearest, 2.5f);  // it did come to the player
    }
}

// A player hiding right behind a wall is still found: a hunter that reaches the wall's far side
// goes on round it, and fights once it sees the player.
TEST_F(EnemyControllerTest, AHunterComesRoundTheWallAPlayerHidesBehind) {
    play(arena({player_at({0, 0.9, 0}, 1.0e6f), wall("Wall", {0, 1.5, 0.9}, {6, 3, 0.5}),
                enemy_at(0, 10, 180, {{"hunt_player", true}, {"run_speed", 4}})}));
    run_game_seconds(20.0);
    EXPECT_EQ(enemy().state(), EnemyState::Fight);
    EXPECT_TRUE(enemy().sees_player());
    EXPECT_LT(enemy_position().z, 0.9f);  // on the player's side of the wall
}

}  // namespace
}  // namespace vandor::testing
