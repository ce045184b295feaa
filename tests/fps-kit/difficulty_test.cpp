/*
 * Plays scenes under different difficulties and measures what the table changes: sight, reaction
 * delay, damage, healing and how many enemies fire at once. The difficulty is a preference,
 * written by choose, and its number picks an entry of the table's levels. The playing tests set it
 * before they build the arena, and one sets it again in mid-play. Results are read through shots
 * fired and hit, the player's hit points and the engine's clock; the last test gives the scene
 * check a bad table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include "enemy_arena.hpp"

#include <glm/trigonometric.hpp>

#include "fps-kit/difficulty.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// The place in levels is the difficulty: 0, 1 or 2. The empty object in the middle leaves the
// factors at 1 and healing on, so it is the tuned level the others are compared with.
const json kTable = {{"name", "Difficulty"},
                     {"components",
                      {{{"type", "DifficultyTable"},
                        {"levels",
                         {{{"damage", 0.5}, {"reaction_time", 2.0}, {"sight_range", 0.75}},
                          json::object(),
                          {{"damage", 1.5},
                           {"reaction_time", 0.5},
                           {"sight_range", 1.2},
                           {"health_regeneration", false}}}}}}}};

class DifficultyTest : public EnemyArenaTest {
  protected:
    void choose(int difficulty) { engine->prefs().set_int("desktop.difficulty", difficulty); }
    // A near-sure shot from an enemy 30 units off, which sees 35 units as tuned.
    void play_volley() {
        // The fighting distance of 40 is more than the 30 between them, so the enemy has no need
        // to come closer and the distance stays fixed. The short look interval makes it notice the
        // player soon after the start.
        play(arena({kTable, player_at({0, 0.9, 0}),
                    enemy_at(0, 30, 180,
                             {{"accuracy", 1.0},
                              {"half_accuracy_distance", 1.0e6},
                              {"damage", 10},
                              {"reaction_time", 1.0},
                              {"sight_range", 35},
                              {"look_interval", 0.05},
                              {"fight_distance", 40}})}));
    }
};

// Each difficulty's factors on the damage per hit, the reaction delay and how far the enemy sees.
TEST_F(DifficultyTest, TheTableScalesDamageReactionAndSight) {
    struct Case {
        int difficulty;
        bool sees;  // 30 units off: beyond 35 x 0.75
        float reaction;
        float per_hit;
    };
    // Sight reaches 35 x 0.75 = 26.25 units on 0 and 35 x 1.2 = 42 on 2, either side of the 30.
    // Difficulty 9 has no entry in the table and is expected to play like 1.
    for (const Case c : {Case{0, false, 2.0f, 5.0f}, Case{1, true, 1.0f, 10.0f},
                         Case{2, true, 0.5f, 15.0f}, Case{9, true, 1.0f, 10.0f}}) {
        SCOPED_TRACE(c.difficulty);
        choose(c.difficulty);
        play_volley();
        while (!enemy().sees_player() && engine->clock().time() < 1.0) frames(1);
        EXPECT_EQ(enemy().sees_player(), c.sees);
        if (!c.sees) continue;
        const double seen_at = engine->clock().time();
        while (enemy().shots_fired() == 0 && engine->clock().time() < seen_at + 4.0) frames(1);
        EXPECT_NEAR(engine->clock().time() - seen_at, c.reaction, 2.5 * kFrame);
        // At 30 units even the surest aim the ranges allow misses now and then: the damage is
        // read at the first hit.
        while (enemy().shots_hit() == 0 && engine->clock().time() < seen_at + 10.0) frames(1);
        EXPECT_EQ(enemy().shots_hit(), 1);
        EXPECT_FLOAT_EQ(player().hit_points, 100.0f - c.per_hit);
    }
}

TEST_F(DifficultyTest, AChangeDuringPlayHoldsFromTheNextShot) {
    choose(1);
    play_volley();
    while (enemy().shots_hit() == 0) frames(1);
    EXPECT_FLOAT_EQ(player().hit_points, 90.0f);
    // Only the preference changes; the arena isn't built again. The next hit takes 10 x 1.5 = 15,
    // so 90 falls to 75.
    choose(2);
    while (enemy().shots_hit() == 1) frames(1);
    EXPECT_FLOAT_EQ(player().hit_points, 75.0f);
}

// Without a table in the scene the enemies fight as tuned and the player heals.
TEST_F(DifficultyTest, WithoutATableEveryDifficultyPlaysAsTuned) {
    choose(2);
    play(arena({player_at({0, 0.9, 0})}));
    frames(1);
    const DifficultyLevel& level = DifficultyTable::in_force(*engine);
    EXPECT_FLOAT_EQ(level.damage, 1.0f);
    EXPECT_FLOAT_EQ(level.accuracy, 1.0f);
    EXPECT_TRUE(level.health_regeneration);
}

TEST_F(DifficultyTest, OutOfFireThePlayerHealsWhereTheDifficultyAllowsIt) {
    for (const int difficulty : {1, 2}) {
        SCOPED_TRACE(difficulty);
        choose(difficulty);
        play(arena({kTable, player_at({0, 0.9, 0})}));
        frames(1);
        player().take_damage(40.0f);
        run_game_seconds(4.9);
        EXPECT_FLOAT_EQ(player().hit_points, 60.0f) << "not before 5 seconds out of fire";
        player().take_damage(10.0f);
        // Counted from the first hit, healing would have run for 4.9 seconds by now and added
        // about 49. The margin of 0.2 covers one frame's healing, about 0.17 at 60 frames a
        // second.
        run_game_seconds(5.0);
        EXPECT_NEAR(player().hit_points, 50.0f, 0.2f) << "a new hit starts the wait again";
        // Six seconds at 10 a second is more than the 50 points missing, so ending at 100 also
        // shows that healing stops there.
        run_game_seconds(6.0);
        EXPECT_FLOAT_EQ(player().hit_points, difficulty == 1 ? 100.0f : 50.0f)
            << "heals at 10 a second up to the full 100, on Normal only";
    }
}

// Five riflemen round the player: on a difficulty that lets two fire at a time, two fire in the
// first turn and every one of them has fired a few turns later; with no limit all five fire at
// once.
TEST_F(DifficultyTest, EnemiesTakeTurnsAtFiringWhereTheDifficultyLimitsThem) {
    const json table = {
        {"name", "Difficulty"},
        {"components",
         {{{"type", "DifficultyTable"},
           {"levels", {json::object(), {{"shooters_at_once", 2}}, json::object()}}}}}};
    for (const int difficulty : {1, 2}) {
        SCOPED_TRACE(difficulty);
        choose(difficulty);
        // Enemies stop shooting at a dead player, which would spoil the count, so the player gets
        // far more hit points than five riflemen can take in this time.
        json objects = {table, player_at({0, 0.9, 0}, 1.0e6f)};
        for (int i = 0; i < 5; ++i) {
            // 72 degrees is a fifth of a turn. Adding the same angle to 180 keeps each enemy
            // facing the centre: number 1 stands at about (7.6, 2.5) with a yaw of 252.
            const float angle = glm::radians(72.0f * static_cast<float>(i));
            json enemy = enemy_at(8.0f * std::sin(angle), 8.0f * std::cos(angle),
                                  180.0f + 72.0f * static_cast<float>(i),
                                  {{"reaction_time", 0}, {"fire_interval", 0.2}});
            enemy["name"] = "Enemy" + std::to_string(i);
            objects.push_back(enemy);
        }
        play(arena(objects));
        // Counts enemies that have fired at least once since the start, not those firing now, so 2
        // after 2.5 seconds means that no third has had a turn yet.
        const auto firing = [&] {
            int count = 0;
            for (int i = 0; i < 5; ++i)
                count += component<EnemyController>("Enemy" + std::to_string(i)).shots_fired() > 0;
            return count;
        };
        run_game_seconds(2.5);
        EXPECT_EQ(firing(), difficulty == 1 ? 2 : 5);
        run_game_seconds(7.0);
        EXPECT_EQ(firing(), 5);
    }
}

TEST_F(DifficultyTest, TheCheckWantsThreeDifficultiesWithFactorsAboveZero) {
    const json bad = {
        {"objects",
         {{{"name", "Difficulty"},
           {"components",
            {{{"type", "DifficultyTable"},
              {"levels", {{{"damage", 0}}, {{"sight_range", -1}, {"shooters_at_once", -2}}}}}}}}}}};
    std::vector<std::string> problems;
    const auto dir = write_scenes({{"Vandor_Scene", bad.dump()}});
    ASSERT_TRUE(engine->scenes().open(dir, problems));
    EXPECT_FALSE(engine->scenes().validate(0, problems));
    const std::string at = "object \"Difficulty\", component DifficultyTable, field ";
    // ElementsAre wants exactly these four messages in this order, so one added by open would fail
    // the test too. EndsWith leaves the start of each message unchecked.
    EXPECT_THAT(problems,
                ElementsAre(EndsWith(at + "levels: has 2 entries; it needs 3, one per "
                                          "difficulty (Easy, Normal, Hard)"),
                            EndsWith(at + "levels[0].damage: is 0; a factor must be above 0 (1 "
                                          "leaves the enemies as tuned), so 1 is used"),
                            EndsWith(at + "levels[1].sight_range: is -1; a factor must be above "
                                          "0 (1 leaves the enemies as tuned), so 1 is used"),
                            EndsWith(at + "levels[1].shooters_at_once: is -2; it must be 0 (any "
                                          "number) to 100, so 0 is used")));
}

}  // namespace
}  // namespace vandor::testing
