#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../fps-kit/weapon_fixture.hpp"
#include "autoplay/gunner.hpp"
#include "mission/objective_trigger.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

// A trigger zone of the objective kind, two units wide, standing on the ground at `at`.
json zone(const std::string& name, const json& at) {
    return {{"name", name},
            {"transform", {{"position", at}}},
            {"components",
             json::array({{{"type", "Collider"}, {"is_trigger", true}, {"size", {2, 2, 2}}},
                          {{"type", "ObjectiveTrigger"}}})}};
}

// With no enemy in the level the bot walks into every open objective zone, the nearest first,
// turning the view and walking as a player would.
TEST_F(BehaviourTest, TheBotWalksIntoTheOpenObjectiveZonesNearestFirst) {
    json objects = json::array();
    objects.push_back(
        {{"name", "Ground"},
         {"tag", "Ground"},
         {"transform", {{"position", {0, -0.5, 0}}}},
         {"components", json::array({{{"type", "Collider"}, {"size", {80, 1, 80}}}})}});
    objects.push_back(
        {{"name", "Player"},
         {"tag", "Player"},
         {"transform", {{"position", {0, 0.9, 0}}}},
         {"components", json::array({{{"type", "CharacterController"}},
                                     {{"type", "PlayerController"}, {"eye", "Eye"}}})}});
    objects.push_back(
        {{"name", "Eye"},
         {"tag", "MainCamera"},
         {"components", json::array({{{"type", "Camera"}}, {{"type", "MouseLook"}}})}});
    objects.push_back(zone("Far", {-12, 1, -10}));
    objects.push_back(zone("Near", {8, 1, 6}));
    play({{"objects", objects}});

    Gunner bot(*engine);
    const ObjectiveTrigger& near = component<ObjectiveTrigger>("Near");
    const ObjectiveTrigger& far = component<ObjectiveTrigger>("Far");
    bool near_first = false;
    for (int frame = 0; frame < 60 * 20 && !far.reached(); ++frame) {
        bot.step();
        frames(1);
        engine->input().clear_frame();
        if (near.reached() && !far.reached()) near_first = true;
    }
    EXPECT_TRUE(near_first);
    EXPECT_TRUE(far.reached()) << "the player stands at "
                               << ::testing::PrintToString(at("Player").transform().position().x);
}

// Like a player with a rifle and a shotgun, the bot fights a far enemy with the rifle and draws
// the shotgun only once the enemy is close enough for most of its pellets to land.
TEST_F(WeaponTest, TheBotDrawsTheGunThatReachesItsTarget) {
    struct Case {
        float distance;
        int gun;
    };
    for (const Case c : {Case{25.0f, 1}, Case{4.0f, 2}}) {
        SCOPED_TRACE(c.distance);
        prefs->set_int("Weapons3", 5000);
        prefs->set_int("Weapons4", 8000);
        json enemy = {{"name", "Enemy"},
                      {"transform", {{"position", {0, 1.7, c.distance}}}},
                      {"components", {{{"type", "EnemyDamage"}}}},
                      {"children",
                       {{{"name", "Body"},
                         {"components",
                          {{{"type", "Collider"}}, {{"type", "HitZone"}, {"zone", "Body"}}}}}}}};
        play_loadout(shop_guns(), json::array({enemy}));
        Gunner bot(*engine);
        for (int frame = 0; frame < 30; ++frame) {
            bot.step();
            frames(1);
            engine->input().clear_frame();
        }
        EXPECT_EQ(hands().drawn(), &weapon(c.gun));
    }
}

}  // namespace
}  // namespace vandor::testing
