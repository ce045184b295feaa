#pragma once

// A small walled yard for the enemy tests: solid ground, the player standing at the origin (a
// capsule body with hit points) and one enemy, built from JSON so that each test places what it
// needs.

#include <string>

#include <nlohmann/json.hpp>

#include "../mission/behaviour_fixture.hpp"
#include "fps-kit/enemy_controller.hpp"
#include "fps-kit/enemy_damage.hpp"
#include "fps-kit/player_damage.hpp"

namespace vandor::testing {

using nlohmann::json;

// A solid box: `position` is its centre, `scale` its size.
inline json wall(const std::string& name, json position, json scale) {
    return {{"name", name},
            {"transform", {{"position", std::move(position)}, {"scale", std::move(scale)}}},
            {"components", {{{"type", "Collider"}, {"shape", "box"}}}}};
}

// The player's body: a capsule of 1.8 units whose centre stands 0.9 above the ground.
inline json player_at(json position, float hit_points = 100.0f) {
    return {{"name", "Player"},
            {"tag", "Player"},
            {"transform", {{"position", std::move(position)}}},
            {"components",
             {{{"type", "PlayerDamage"}, {"hit_points", hit_points}},
              {{"type", "Collider"}, {"shape", "capsule"}, {"radius", 0.4}, {"height", 1.8}}}}};
}

// The player as the game has it: a walking body (a character of 1.8 units at the origin, its
// centre 0.9 above the ground) that crouches and aims through its PlayerController.
inline json walking_player(float hit_points = 100.0f) {
    return {{"name", "Player"},
            {"tag", "Player"},
            {"transform", {{"position", {0, 0.9, 0}}}},
            {"components",
             {{{"type", "CharacterController"}, {"radius", 0.4}, {"height", 1.8}},
              {{"type", "PlayerController"}},
              {{"type", "PlayerDamage"}, {"hit_points", hit_points}}}}};
}

// An enemy standing on the ground at (x, z), turned `yaw` degrees (180 faces the origin from +Z),
// with a head and a body zone; `ai` adds fields to its EnemyController.
inline json enemy_at(float x, float z, float yaw, json ai = json::object()) {
    json controller = {{"type", "EnemyController"}, {"damage", 10},         {"range", 40},
                       {"fire_interval", 0.5},      {"reaction_time", 0.5}, {"patrol", false}};
    controller.update(ai);
    return {
        {"name", "Enemy"},
        {"transform", {{"position", {x, 0, z}}, {"rotation", {0, yaw, 0}}}},
        {"components",
         {{{"type", "EnemyDamage"}, {"hit_points", 100}},
          {{"type", "CharacterController"}, {"radius", 0.35}, {"height", 1.8}, {"solid", false}},
          controller}},
        {"children",
         {{{"name", "Chest"},
           {"transform", {{"position", {0, 0.2, 0}}, {"scale", {0.5, 0.65, 0.28}}}},
           {"components",
            {{{"type", "Collider"}, {"shape", "box"}}, {{"type", "HitZone"}, {"zone", "Body"}}}}},
          {{"name", "Head"},
           {"transform", {{"position", {0, 0.72, 0}}, {"scale", {0.3, 0.3, 0.3}}}},
           {"components",
            {{{"type", "Collider"}, {"shape", "sphere"}},
             {{"type", "HitZone"}, {"zone", "Head"}}}}}}}};
}

// One limb of a ragdoll: a box body at a pose relative to the enemy's centre, hanging from
// Limbs/Chest at `anchor` (in its own units) unless it is the chest.
inline json ragdoll_limb(const std::string& name, json position, json scale, float mass,
                         json anchor = nullptr) {
    json components = {{{"type", "Collider"}, {"shape", "box"}},
                       {{"type", "Rigidbody"}, {"mass", mass}}};
    if (!anchor.is_null())
        components.push_back({{"type", "Joint"},
                              {"connected_body", "Enemy/Limbs/Chest"},
                              {"anchor", std::move(anchor)}});
    return {{"name", name},
            {"active", false},
            {"transform", {{"position", std::move(position)}, {"scale", std::move(scale)}}},
            {"components", std::move(components)}};
}

// enemy_at with a body of six parts and a ragdoll of six limbs that take their poses.
inline json ragdoll_enemy_at(float x, float z, float yaw) {
    json enemy = enemy_at(x, z, yaw);
    const json parts = {{"Chest", "Chest", {0, 0.2, 0}, {0.5, 0.65, 0.28}, 20, nullptr},
                        {"Skull", "Head", {0, 0.72, 0}, {0.3, 0.3, 0.3}, 4, {0, -0.5, 0}},
                        {"ArmL", "ArmL", {-0.33, 0.2, 0}, {0.13, 0.56, 0.13}, 3, {0, 0.5, 0}},
                        {"ArmR", "ArmR", {0.33, 0.2, 0}, {0.13, 0.56, 0.13}, 3, {0, 0.5, 0}},
                        {"LegL", "LegL", {-0.13, -0.5, 0}, {0.18, 0.7, 0.2}, 8, {0, 0.5, 0}},
                        {"LegR", "LegR", {0.13, -0.5, 0}, {0.18, 0.7, 0.2}, 8, {0, 0.5, 0}}};
    json body = {{"name", "Body"}, {"children", json::array()}};
    json limbs = {{"name", "Limbs"}, {"children", json::array()}};
    json bodies = json::array(), poses = json::array();
    for (const json& p : parts) {
        const std::string limb = p[0], part = p[1];
        if (part == "Chest" || part == "Head") {
            body["children"].push_back(enemy["children"][part == "Chest" ? 0 : 1]);
        } else {
            body["children"].push_back({{"name", part},
                                        {"transform", {{"position", p[2]}, {"scale", p[3]}}},
                                        {"components",
                                         {{{"type", "Collider"}, {"shape", "box"}},
                                          {{"type", "HitZone"}, {"zone", "Body"}}}}});
        }
        limbs["children"].push_back(ragdoll_limb(limb, p[2], p[3], p[4], p[5]));
        bodies.push_back("Enemy/Limbs/" + limb);
        poses.push_back("Enemy/Body/" + part);
    }
    enemy["children"] = {body, limbs};
    enemy["components"].push_back(
        {{"type", "Ragdoll"}, {"bodies", bodies}, {"poses", poses}, {"animated", "Enemy/Body"}});
    return enemy;
}

inline json arena(json objects) {
    json all = json::array({wall("Ground", {0, -0.5, 0}, {200, 1, 200})});
    for (json& o : objects) all.push_back(std::move(o));
    return {{"objects", std::move(all)}};
}

class EnemyArenaTest : public BehaviourTest {
  protected:
    EnemyController& enemy() { return component<EnemyController>("Enemy"); }
    PlayerDamage& player() { return component<PlayerDamage>("Player"); }
    Vec3 enemy_position() { return at("Enemy").transform().position(); }
};

}  // namespace vandor::testing
