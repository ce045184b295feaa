/*
 * Plays small scenes built in JSON and checks when an NPCSpawner1 makes enemies, how it sets each
 * one up, and how their removal reaches the wave manager. Each test passes the result of
 * spawner_scene to play, advances the engine by frames, then reads the spawner's fields, the root
 * objects or the log. Timing is game time, so the expected results depend on how many frames have
 * run since play and on the clock's time scale.
 */
#include "mission/npc_spawner1.hpp"

#include <set>

#include "behaviour_fixture.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "mission/level_data.hpp"
#include "platform/device.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

// A spawner at a pose of its own beside a patrol route, a wave manager and the player; the
// templates "Grunt" and "Brute" carry an enemy controller, "Crate" does not.
json spawner_scene(json spawner_fields) {
    // No spawnDelay or NpcsToSpawn here: a test that leaves them out gets the component's own
    // values, which the "defaults" case expects to be 30 s and 5 enemies.
    json spawner = {{"type", "NPCSpawner1"},
                    {"NPCs", {"Grunt", "Brute"}},
                    {"waypointGroup", "Route"},
                    {"waveController", "Waves"}};
    // update replaces whole values, so a test's "NPCs" list takes the place of both names instead
    // of adding to them, and a null "waveController" overwrites "Waves".
    spawner.update(spawner_fields);
    // The player must stay the first object: the last test retags it by index 0.
    return {
        {"objects",
         {{{"name", "Player"}, {"tag", "Player"}, {"transform", {{"position", {10, 0, 5}}}}},
          {{"name", "Route"},
           {"components", {{{"type", "WaypointGroup"}, {"waypoints", {"Route/A", "Route/B"}}}}},
           {"children", {{{"name", "A"}}, {{"name", "B"}}}}},
          {{"name", "Waves"},
           {"components", {{{"type", "WaveManager"}, {"wave_sizes", {2, 3}}, {"wave_pause", 1}}}}},
          {{"name", "Spawner"},
           {"transform", {{"position", {1, 2, 3}}, {"rotation", {0, 90, 0}}}},
           {"components", {spawner}}}}},
        {"templates",
         {{{"name", "Grunt"}, {"components", {{{"type", "EnemyController"}}}}},
          {{"name", "Brute"},
           {"components", {{{"type", "EnemyController"}, {"hunt_player", true}}}}},
          {{"name", "Crate"}}}}};
}

// The accessors look the component up on each call, so after a second play in one test they give
// the new scene's component. References kept from before that play must not be used.
class SpawnerTest : public BehaviourTest {
  protected:
    NPCSpawner1& spawner() { return component<NPCSpawner1>("Spawner"); }
    WaveManager& waves() { return component<WaveManager>("Waves"); }

    // Runs `count` frames and returns the game time of every frame on which an enemy appeared.
    std::vector<double> spawn_times(int count) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            // The spawner's counter is compared across each frame. Two spawns in one frame would
            // record the same time twice, and that zero gap would fail the strict check in the
            // timing test.
            const std::int32_t before = spawner().spawnedNpcAmt;
            frames(1);
            for (std::int32_t n = before; n < spawner().spawnedNpcAmt; ++n)
                times.push_back(engine->clock().time());
        }
        return times;
    }
    // Root objects that are instances of `name` and not being destroyed.
    int instances(std::string_view name) const {
        int n = 0;
        // Adds 1 for each match; an object marked destroyed may still be among the roots, so it is
        // left out explicitly.
        for (GameObject* root : engine->roots()) n += root->name() == name && !root->destroyed();
        return n;
    }
};

// `frames` has to run well past the last expected spawn, so that one too many would show. At 60
// frames a second the 2.5 s case runs for 10 s: its third enemy comes just after 5 s, and a fourth
// would come just after 7.5 s.
struct TimingCase {
    const char* name;
    json fields;
    double expected_delay;
    int expected_count;
    int frames;
};

TEST_F(SpawnerTest, SpawnsAtOnceThenOneEachDelayUntilTheCountIsReached) {
    const TimingCase cases[] = {
        {"defaults", json::object(), 30.0, 5, 60 * 150},
        {"delay 0: one a frame", {{"spawnDelay", 0}, {"NpcsToSpawn", 4}}, 0.0, 4, 60},
        {"delay 2.5", {{"spawnDelay", 2.5}, {"NpcsToSpawn", 3}}, 2.5, 3, 60 * 10},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        play(spawner_scene(c.fields));
        // Taken before any frame runs: the first enemy is due on the very next frame, without
        // waiting out the delay.
        const double first_frame = engine->clock().time() + kFrame;
        const auto times = spawn_times(c.frames);
        // Must be an ASSERT, as times.front() on an empty vector is undefined.
        ASSERT_EQ(static_cast<int>(times.size()), c.expected_count);
        EXPECT_NEAR(times.front(), first_frame, 1e-9);
        for (std::size_t i = 1; i < times.size(); ++i) {
            // The first frame strictly more than the delay after the previous spawn.
            EXPECT_GT(times[i] - times[i - 1], c.expected_delay);
            // One frame earlier must still have been too early, so a gap is at most the delay plus
            // one frame; 1e-6 absorbs rounding. With delay 0 the gap is one frame and the left
            // side is about 0.
            EXPECT_LE(times[i] - kFrame - times[i - 1], c.expected_delay + 1e-6);
        }
        EXPECT_EQ(instances("Grunt") + instances("Brute"), c.expected_count);
    }
}

TEST_F(SpawnerTest, AFrameExactlyTheDelayLaterIsNotLateEnough) {
    play(spawner_scene({{"spawnDelay", 0.5}}));
    const double quarter = 0.25;  // exact in binary, so frames land exactly on the delay
    engine->frame(quarter);
    // The first spawn starts the count; the frames after it fall 0.25, 0.5 and 0.75 s later, and
    // only the last exceeds the delay of 0.5.
    ASSERT_EQ(spawner().spawnedNpcAmt, 1);
    engine->frame(quarter);
    engine->frame(quarter);  // exactly 0.5 s after the spawn
    EXPECT_EQ(spawner().spawnedNpcAmt, 1);
    engine->frame(quarter);
    EXPECT_EQ(spawner().spawnedNpcAmt, 2);
}

TEST_F(SpawnerTest, NothingSpawnsWhileTheTimeScaleIsZero) {
    play(spawner_scene({{"spawnDelay", 0}, {"NpcsToSpawn", 10}}));
    frames(2);
    ASSERT_EQ(spawner().spawnedNpcAmt, 2);
    engine->clock().set_time_scale(0.0f);
    // The clock stands still, so the time since the last spawn stays 0, which is not more than the
    // delay of 0. The count of 10 is far off and cannot be what stops it.
    frames(120);
    EXPECT_EQ(spawner().spawnedNpcAmt, 2);
    engine->clock().set_time_scale(1.0f);
    frames(3);
    // One for each of the three frames since time resumed, 2 + 3; the 120 frozen frames are not
    // made up for.
    EXPECT_EQ(spawner().spawnedNpcAmt, 5);
}

TEST_F(SpawnerTest, EachNewEnemyIsSetOnTheRouteAtTheSpawnersPose) {
    play(spawner_scene({{"NPCs", {"Grunt"}}, {"firstWaypoint", 1}}));
    frames(1);
    GameObject& grunt = *spawner().NPCInstance;
    EXPECT_EQ(grunt.name(), "Grunt");
    EXPECT_LT(glm::length(grunt.transform().position() - Vec3(1, 2, 3)), 1e-5f);
    // A yaw of 90 degrees turns +Z to +X. The tolerance covers the float error of the rotation.
    EXPECT_LT(glm::length(grunt.transform().forward() - Vec3(1, 0, 0)), 1e-5f);
    auto& enemy = *grunt.get_component<EnemyController>();
    ASSERT_EQ(spawner().Npcs.size(), 1u);
    EXPECT_EQ(spawner().Npcs[0].get(), &enemy);
    // This link is how an enemy later reports its own removal to the spawner.
    EXPECT_EQ(enemy.spawner.get(), &spawner());
    EXPECT_TRUE(enemy.spawned);
    EXPECT_EQ(enemy.waypoints.get(), &component<WaypointGroup>("Route"));
    EXPECT_FALSE(enemy.patrol);
    EXPECT_FALSE(enemy.stand_watch);
    EXPECT_EQ(enemy.first_waypoint, 1);
    EXPECT_EQ(enemy.current_waypoint(), 1);  // spawned: the route starts there
    EXPECT_FALSE(enemy.hunt_player);
    EXPECT_FALSE(enemy.destination());
}

TEST_F(SpawnerTest, HuntingEnemiesRunAtThePlayerAndAFlagAlreadySetIsKept) {
    play(spawner_scene({{"NPCs", {"Grunt"}}, {"huntPlayer", true}}));
    frames(1);
    auto& hunter = *spawner().NPCInstance->get_component<EnemyController>();
    EXPECT_TRUE(hunter.hunt_player);
    ASSERT_TRUE(hunter.destination());
    // The player's position as written in spawner_scene.
    EXPECT_EQ(*hunter.destination(), Vec3(10, 0, 5));
    EXPECT_TRUE(hunter.running());

    // Without huntPlayer the spawner leaves the template's own flag alone.
    play(spawner_scene({{"NPCs", {"Brute"}}}));
    frames(1);
    auto& brute = *spawner().NPCInstance->get_component<EnemyController>();
    EXPECT_TRUE(brute.hunt_player);
    EXPECT_FALSE(brute.destination());
}

TEST_F(SpawnerTest, PicksEachTemplateAtRandomFromTheSharedSource) {
    // A fixed seed keeps the picks repeatable. If both names are equally likely, 40 picks would
    // miss one of them about twice in 2^40 runs.
    device.seed(7);
    play(spawner_scene({{"spawnDelay", 0}, {"NpcsToSpawn", 40}}));
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        // Delay 0 gives one enemy a frame, so the instance and the template read here belong to
        // the same spawn.
        EXPECT_EQ(spawner().NPCTemplate.name, spawner().NPCInstance->name());
        picked.insert(spawner().NPCTemplate.name);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"Brute", "Grunt"}));
}

TEST_F(SpawnerTest, UnregisteringCountsAndTheWaveManagerMovesOnAfterItsPause) {
    play(spawner_scene({{"spawnDelay", 0}, {"NpcsToSpawn", 3}}));
    frames(3);
    ASSERT_EQ(spawner().Npcs.size(), 3u);
    // Both pointers are taken before anything is unregistered, because removal shifts the indices
    // of Npcs.
    EnemyController* first = spawner().Npcs[0].get();
    EnemyController* second = spawner().Npcs[1].get();

    spawner().UnregisterSpawnedNPC(*first);
    spawner().UnregisterSpawnedNPC(*first);  // no longer one of the spawner's
    EXPECT_EQ(spawner().Npcs.size(), 2u);
    EXPECT_EQ(waves().killed_enemies, 1);

    // The enemy AI reaches the spawner through the kit's spawner interface.
    second->spawner->unregister_spawned(*second);
    EXPECT_EQ(waves().killed_enemies, 2);  // the first wave (2) is down
    // Stops one frame short of the 1 s wave_pause, so the next frame is the one that must change
    // the wave.
    run_game_seconds(1.0 - kFrame);
    EXPECT_EQ(waves().current_wave, 0);
    frames(1);
    EXPECT_EQ(waves().current_wave, 1);
    EXPECT_EQ(waves().killed_enemies, 0);
    EXPECT_EQ(waves().enemies_in_wave(), 3);
}

TEST_F(SpawnerTest, ADisabledOrMissingWaveManagerHearsNothing) {
    play(spawner_scene({{"spawnDelay", 0}, {"NpcsToSpawn", 2}}));
    frames(2);
    waves().set_enabled(false);
    spawner().UnregisterSpawnedNPC(*spawner().Npcs[0]);
    EXPECT_EQ(waves().killed_enemies, 0);
    // The enemy leaves the spawner's list even though the kill was not counted.
    EXPECT_EQ(spawner().Npcs.size(), 1u);

    play(spawner_scene({{"spawnDelay", 0}, {"NpcsToSpawn", 1}, {"waveController", nullptr}}));
    frames(1);
    spawner().UnregisterSpawnedNPC(*spawner().Npcs[0]);
    EXPECT_TRUE(spawner().Npcs.empty());
}

TEST_F(SpawnerTest, SecondStartWithinOneWaveAdvancesOnlyOnce) {
    play(spawner_scene({{"spawnDelay", 0}, {"NpcsToSpawn", 3}}));
    frames(3);
    // Index 0 each time, as the list closes up after a removal. The third kill comes when the wave
    // of 2 is already down; had it started a second pause, that would also end within the 1.5 s
    // and current_wave would be 2.
    for (int i = 0; i < 3; ++i) spawner().UnregisterSpawnedNPC(*spawner().Npcs[0]);
    run_game_seconds(1.5);
    EXPECT_EQ(waves().current_wave, 1);
}

TEST_F(SpawnerTest, BadTemplatesAreReportedAndNeverSpawnBeyondTheCount) {
    play(spawner_scene({{"spawnDelay", 0}, {"NPCs", {"Crate"}}, {"NpcsToSpawn", 2}}));
    frames(10);
    // An enemy that could not be set up still uses up its place in the count; otherwise delay 0
    // would add a crate on each of the ten frames.
    EXPECT_EQ(spawner().spawnedNpcAmt, 2);
    EXPECT_EQ(instances("Crate"), 2);
    EXPECT_TRUE(spawner().Npcs.empty());
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Spawner\", component NPCSpawner1, field NPCs: "
               "template \"Crate\" has no EnemyController; the enemy is not set up"));

    play(spawner_scene({{"NPCs", json::array()}}));
    frames(10);
    EXPECT_EQ(spawner().spawnedNpcAmt, 0);
    const std::string empty =
        "Vandor_Scene: object \"Spawner\", component NPCSpawner1, field "
        "NPCs: the list is empty; no enemy is spawned";
    const auto lines = memory->lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), empty), 1);
}

// With as many enemies alive as a level plays with at once, the spawner waits, says so once,
// and spawns again as soon as one of them dies.
TEST_F(SpawnerTest, WaitsWhileTheLevelHasAsManyEnemiesAliveAsItPlaysWith) {
    // With delay 0 and two enemies still to come, only the limit on living enemies can hold the
    // spawner back.
    json scene = spawner_scene({{"spawnDelay", 0}, {"NPCs", {"Grunt"}}, {"NpcsToSpawn", 2}});
    for (std::int64_t i = 0; i < LevelCounts::kAliveAtOnce; ++i)
        scene["objects"].push_back(
            {{"name", "Guard"}, {"components", {{{"type", "EnemyDamage"}, {"hit_points", 10}}}}});
    play(scene);
    frames(10);
    EXPECT_EQ(spawner().spawnedNpcAmt, 0);
    const std::string waits =
        "Vandor_Scene: object \"Spawner\", component NPCSpawner1, field NpcsToSpawn: the level "
        "has 300 enemies alive, as many as it plays with at once; the spawner waits until fewer "
        "are";
    const auto lines = memory->lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), waits), 1);

    // The damage equals the guard's hit points. One death lets both Grunts in because they carry
    // no EnemyDamage, so they do not fill the freed place: 299 stay alive after the first spawn.
    engine->find("Guard")->get_component<EnemyDamage>()->take_damage(10.0f);
    frames(2);
    EXPECT_EQ(spawner().spawnedNpcAmt, 2);
}

TEST_F(SpawnerTest, HuntingWithoutAPlayerKeepsTheRouteAndSaysWhy) {
    json scene = spawner_scene({{"NPCs", {"Grunt"}}, {"huntPlayer", true}});
    // The player object stays in the scene but can no longer be found by its tag.
    scene["objects"][0]["tag"] = "Untagged";
    play(scene);
    frames(1);
    EXPECT_FALSE(spawner().NPCInstance->get_component<EnemyController>()->destination());
    EXPECT_TRUE(
        logged("Vandor_Scene: object \"Spawner\", component NPCSpawner1, field "
               "huntPlayer: no active object tagged \"Player\"; the enemy keeps its route"));
}

}  // namespace
}  // namespace vandor::testing
