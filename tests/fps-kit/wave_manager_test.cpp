#include <gtest/gtest.h>

#include "../mission/behaviour_fixture.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/wave_manager.hpp"
#include "mission/npc_spawner1.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

// Two spawners sharing one wave manager of waves of 2, 3 and 1 enemies; each spawner creates one
// enemy of the first wave itself.
json waves_scene() {
    const json grunt = {{"name", "Grunt"},
                        {"components",
                         {{{"type", "EnemyDamage"}, {"hit_points", 10}},
                          {{"type", "EnemyController"},
                           {"damage", 1},
                           {"range", 10},
                           {"fire_interval", 1},
                           {"reaction_time", 1}}}}};
    auto spawner = [](const char* name) {
        return json{{"name", name},
                    {"components",
                     {{{"type", "NPCSpawner1"},
                       {"NPCs", {"Grunt"}},
                       {"spawnDelay", 0.5},
                       {"NpcsToSpawn", 1},
                       {"waveController", "Waves"}}}}};
    };
    return {{"objects",
             {{{"name", "Waves"},
               {"components",
                {{{"type", "WaveManager"}, {"wave_sizes", {2, 3, 1}}, {"wave_pause", 2}}}}},
              spawner("North"),
              spawner("South")}},
            {"templates", {grunt}}};
}

class WaveManagerTest : public BehaviourTest {
  protected:
    WaveManager& waves() { return component<WaveManager>("Waves"); }
    int spawned() {
        return component<NPCSpawner1>("North").spawnedNpcAmt +
               component<NPCSpawner1>("South").spawnedNpcAmt;
    }
    void kill_all() {
        for (EnemyDamage* enemy : EnemyDamage::live_enemies(*engine)) enemy->take_damage(10.0f);
    }
};

// Each wave's enemies die, the pause passes, and the spawners bring the next wave, shared
// between them; after the last wave nothing more comes.
TEST_F(WaveManagerTest, WaveAfterWaveComesFromTheSpawners) {
    play(waves_scene());
    run_game_seconds(1.0);
    EXPECT_EQ(EnemyDamage::live_enemies(*engine).size(), 2u);
    const struct {
        int wave;
        int enemies;
        int north;
    } next[] = {{1, 3, 3}, {2, 1, 4}};
    for (const auto& n : next) {
        SCOPED_TRACE(n.wave);
        kill_all();
        EXPECT_EQ(waves().killed_enemies, waves().enemies_in_wave());
        run_game_seconds(2.0 - kFrame);
        EXPECT_EQ(waves().current_wave, n.wave - 1);
        EXPECT_TRUE(EnemyDamage::live_enemies(*engine).empty());
        run_game_seconds(3.0);
        EXPECT_EQ(waves().current_wave, n.wave);
        EXPECT_EQ(waves().killed_enemies, 0);
        EXPECT_EQ(EnemyDamage::live_enemies(*engine).size(), static_cast<std::size_t>(n.enemies));
        EXPECT_EQ(component<NPCSpawner1>("North").spawnedNpcAmt, n.north);
    }
    kill_all();
    run_game_seconds(5.0);
    EXPECT_EQ(waves().current_wave, 3);
    EXPECT_EQ(waves().enemies_in_wave(), 0);
    EXPECT_EQ(spawned(), 6);
    EXPECT_TRUE(EnemyDamage::live_enemies(*engine).empty());
}

// A spawner of 0 beside one of 1 brings the first wave of 2 one short: its one enemy dies, and
// the next wave never comes, so the waves bring 1 enemy in all.
TEST_F(WaveManagerTest, ASpawnerOfNoneHoldsBackEveryLaterWave) {
    json scene = waves_scene();
    scene["objects"][2]["components"][0]["NpcsToSpawn"] = 0;
    play(scene);
    run_game_seconds(1.0);
    EXPECT_EQ(EnemyDamage::live_enemies(*engine).size(), 1u);
    kill_all();
    run_game_seconds(30.0);
    EXPECT_EQ(waves().current_wave, 0);
    EXPECT_EQ(waves().killed_enemies, 1);
    EXPECT_EQ(spawned(), 1);
    EXPECT_TRUE(EnemyDamage::live_enemies(*engine).empty());
}

}  // namespace
}  // namespace vandor::testing
