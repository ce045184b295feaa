/*
 * Checks what becomes of enemy values that a scene leaves out or sets out of range. Both tests run
 * on the same description, kBadEnemies: the first writes it out as a scene and reads the problem
 * list that validation fills, the second plays it and reads the loaded components and the log. The
 * defaults are spelled out in both places, in the message texts and in the field checks, so a
 * changed default has to be changed in both.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "../mission/behaviour_fixture.hpp"
#include "fps-kit/enemy_controller.hpp"
#include "fps-kit/enemy_damage.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::EndsWith;

// A guard in the scene and a template, each with gun or hit-point values left out or below 0.
const json kBadEnemies = {{"objects",
                           {{{"name", "Guards"},
                             {"children",
                              {{{"name", "G0"},
                                {"components",
                                 {{{"type", "EnemyDamage"}, {"hit_points", -5}},
                                  {{"type", "EnemyController"},
                                   {"range", 0},
                                   {"fire_interval", 0.5},
                                   {"reaction_time", -1},
                                   {"walk_speed", -2}}}}}}}}}},
                          {"templates",
                           {{{"name", "Soldier"},
                             {"components",
                              {{{"type", "EnemyDamage"}},
                               {{"type", "EnemyController"},
                                {"damage", 5},
                                {"range", 30},
                                {"fire_interval", 1},
                                {"reaction_time", 0.5}}}}}}}};

class EnemyValuesTest : public BehaviourTest {};

TEST_F(EnemyValuesTest, TheCheckNamesAMissingOrNegativeValueWithItsField) {
    std::vector<std::string> problems;
    const auto dir = write_scenes({{"Vandor_Scene", kBadEnemies.dump()}});
    // Opening succeeds in spite of the bad values; they turn up only in validate. Both calls
    // append to the same list, and the match below covers all of it, so open must add no line of
    // its own.
    ASSERT_TRUE(engine->scenes().open(dir, problems));
    EXPECT_FALSE(engine->scenes().validate(0, problems));
    const std::string guard = "Vandor_Scene.json: object \"Guards/G0\", component ";
    // ElementsAre fixes the number and the order of the lines: the scene's object first, then the
    // template. Values that pass give no line, such as the guard's fire_interval of 0.5, and
    // neither does the walk_speed the template leaves out, though a negative one is reported.
    // EndsWith leaves open what stands before the file name.
    EXPECT_THAT(
        problems,
        ElementsAre(
            EndsWith(guard + "EnemyDamage, field hit_points: must be above 0, found -5; 100 is "
                             "used instead"),
            EndsWith(guard + "EnemyController, field damage: missing; 8 is used instead"),
            EndsWith(guard + "EnemyController, field range: must be above 0, found 0; 40 is "
                             "used instead"),
            EndsWith(guard + "EnemyController, field reaction_time: must not be negative, found "
                             "-1; 0.6 is used instead"),
            EndsWith(guard + "EnemyController, field walk_speed: must not be negative, found -2; "
                             "1.6 is used instead"),
            EndsWith("Vandor_Scene.json: template \"Soldier\", object \"Soldier\", component "
                     "EnemyDamage, field hit_points: missing; 100 is used instead")));
}

// The game plays the level anyway, with the defaults in place of the bad values, and logs why.
TEST_F(EnemyValuesTest, TheLevelStillLoadsWithTheDefaults) {
    play(kBadEnemies);
    frames(1);
    const GameObject& guard = at("Guards/G0");
    const auto& damage = *guard.get_component<EnemyDamage>();
    const auto& ai = *guard.get_component<EnemyController>();
    // The -5 from the scene is gone from the field itself, so code that reads hit_points later
    // needs no check of its own.
    EXPECT_FLOAT_EQ(damage.hit_points, 100.0f);
    EXPECT_FLOAT_EQ(ai.damage, 8.0f);
    EXPECT_FLOAT_EQ(ai.range, 40.0f);
    EXPECT_FLOAT_EQ(ai.fire_interval, 0.5f);  // good values stay
    EXPECT_FLOAT_EQ(ai.reaction_time, 0.6f);
    const auto lines = memory->lines();
    // One line stands for the rest here, wherever it falls in the log; the first test pins the
    // full set.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.ends_with(
            "object \"Guards/G0\", component EnemyController, field damage: missing; 8 is used "
            "instead");
    }));
}

}  // namespace
}  // namespace vandor::testing
