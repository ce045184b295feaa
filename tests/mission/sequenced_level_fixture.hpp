#pragma once

// A gameplay scene of the test's own objects on the arena's ground, started as the level
// selection starts level 0 of mode 2, with the objective sequencer (a LevelsHandler on "Level")
// on its first objective.

#include <string>
#include <vector>

#include "../fps-kit/enemy_arena.hpp"
#include "game-state/global_script.hpp"
#include "mission/levels_handler.hpp"
#include "platform/prefs.hpp"

namespace vandor::testing {

class SequencedLevelTest : public EnemyArenaTest {
  protected:
    // The player at the origin on its body, looking north (+Z) through its eye camera, with
    // `more` components.
    static json player(json more = json::array()) {
        json components = {{{"type", "CharacterController"}, {"radius", 0.4}, {"height", 1.8}},
                           {{"type", "PlayerController"}, {"eye", "Player/Eye"}}};
        for (json& c : more) components.push_back(std::move(c));
        return {{"name", "Player"},
                {"tag", "Player"},
                {"transform", {{"position", {0, 0.9, 0}}}},
                {"components", std::move(components)},
                {"children",
                 {{{"name", "Eye"},
                   {"tag", "MainCamera"},
                   {"transform", {{"position", {0, 0.7, 0}}}},
                   {"components", {{{"type", "Camera"}}, {{"type", "MouseLook"}}}}}}}};
    }
    // An objective zone, three units wide, standing on the ground at `position`.
    static json zone(const std::string& name, json position) {
        return {{"name", name},
                {"transform", {{"position", std::move(position)}}},
                {"components",
                 {{{"type", "Collider"}, {"is_trigger", true}, {"size", {3, 3, 3}}},
                  {{"type", "ObjectiveTrigger"}}}}};
    }
    // The HUD's objective parts: Canvas/Line, Canvas/Banner, Canvas/Markers and Canvas/Compass.
    static json objective_canvas() {
        const json full_screen = {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size", {0, 0}}};
        return {{"name", "Canvas"},
                {"components", {{{"type", "Canvas"}}}},
                {"rect", full_screen},
                {"children",
                 {{{"name", "Line"}, {"rect", {{"size", {500, 26}}}}, {"text", {{"text", ""}}}},
                  {{"name", "Banner"}, {"rect", {{"size", {900, 44}}}}, {"text", {{"text", ""}}}},
                  {{"name", "Markers"}, {"rect", full_screen}},
                  {{"name", "Compass"}, {"rect", {{"size", {320, 30}}}}}}}};
    }

    void start_level(json objects) {
        // After the boot scene, in mode 2, as the level selection does it.
        std::vector<std::string> errors;
        const auto dir = write_scenes(
            {{"Boot", R"({"objects": []})"}, {"Vandor_Scene", arena(std::move(objects)).dump()}});
        ASSERT_TRUE(engine->scenes().open(dir, errors)) << ::testing::PrintToString(errors);
        ASSERT_TRUE(engine->launch(0));
        prefs->set_int("Mission2", 1);
        Global_Script::CurrLevelIndex = 0;
        engine->scenes().load("Vandor_Scene");
        frames(1);
        component<LevelsHandler>("Level").InitObjectiveMech();
        frames(2);
    }
};

}  // namespace vandor::testing
