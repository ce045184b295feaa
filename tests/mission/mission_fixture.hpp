#pragma once

// The gameplay test scene (tests/scenes/gameplay) with level data of the test's own, and small
// builders for that data in scene form.

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "../platform/engine_fixture.hpp"
#include "app/game_types.hpp"
#include "game-state/global_script.hpp"
#include "mission/level_manager.hpp"
#include "mission/levels_handler.hpp"

namespace vandor::testing {

using nlohmann::json;

// An enemy made from the "Soldier" template (ragdoll, head zone) at a marker under Markers/.
inline json soldier(const std::string& marker, bool disable_on_next = true) {
    return {{"Template", "Soldier"},
            {"AObject", "Markers/" + marker},
            {"DisableOnNext", disable_on_next}};
}
// A scene object (Props/..., Guards/...) that its objective shows.
inline json prop(const std::string& path, bool disable_on_next = true) {
    return {{"AObject", path}, {"DisableOnNext", disable_on_next}};
}
inline json objective(const std::string& type, json objects = json::array(),
                      json extra = json::object()) {
    json o = {{"type", type}, {"AsociatedObjects", std::move(objects)}};
    o.update(extra);
    return o;
}
inline json level(std::vector<json> objectives) {
    return {{"Name", "test level"}, {"All", std::move(objectives)}};
}
// Twenty levels: the given ones at their index, every other one a single empty Secure objective.
inline json level_table(const std::map<int, json>& levels) {
    json table = json::array();
    for (int i = 0; i < 20; ++i) {
        const auto it = levels.find(i);
        table.push_back(it != levels.end() ? it->second : level({objective("Secure")}));
    }
    return table;
}

enum class Mode { None, First, Second, Both };

class MissionTest : public EngineTest {
  protected:
    static constexpr const char* kGameplayScene = VANDOR_TESTS_DIR "/scenes/gameplay/vandor.json";

    MissionTest() { register_game_types(); }

    // Plays `index` of `levels` in the gameplay test scene as the level selection would start
    // it: mode keys written, Global_Script::CurrLevelIndex set, the scene loaded; then runs its
    // first frame (wake, start, first update). `fields` adds scene values to the sequencer
    // ("Level") or the kill tally ("Tally"): {{"Tally", {{"remainder", 5}}}}.
    void play(const json& levels, int index, Mode mode, const json& fields = json::object()) {
        std::ifstream in(kGameplayScene);
        json scene = json::parse(in);
        for (json& object : scene["objects"]) {
            const std::string name = object["name"];
            if (name == "Level") object["components"][0]["AllObjectives"] = levels;
            if (fields.contains(name)) object["components"][0].update(fields[name]);
        }
        std::vector<std::string> errors;
        const auto dir =
            write_scenes({{"Boot", R"({"objects": []})"}, {"Vandor_Scene", scene.dump()}});
        ASSERT_TRUE(engine->scenes().open(dir, errors)) << ::testing::PrintToString(errors);
        ASSERT_TRUE(engine->launch(0));
        const bool first = mode == Mode::First || mode == Mode::Both;
        const bool second = mode == Mode::Second || mode == Mode::Both;
        prefs->set_int("Mission1", first ? 1 : 0);
        prefs->set_int("Mission2", second ? 1 : 0);
        Global_Script::CurrLevelIndex = index;
        engine->clock().set_time_scale(1.0f);  // as the menus leave it
        engine->scenes().load("Vandor_Scene");
        frames(1);
        ASSERT_EQ(engine->scenes().active_name(), "Vandor_Scene");
    }

    LevelsHandler& sequencer() { return component<LevelsHandler>("Level"); }
    Level_Manager& tally() { return component<Level_Manager>("Tally"); }

    GameObject& at(std::string_view path) {
        GameObject* o = engine->find_path(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    bool active(std::string_view path) { return at(path).active_in_hierarchy(); }
    const std::string& text(std::string_view path) { return at(path).text()->text; }

    // Root objects with that name that are not being destroyed: the instances of a template.
    std::vector<GameObject*> instances(std::string_view name) const {
        std::vector<GameObject*> found;
        for (GameObject* root : engine->roots())
            if (root->name() == name && !root->destroyed()) found.push_back(root);
        return found;
    }

    // Runs frames for `real_seconds` of real time.
    void run_for(double real_seconds) { frames(static_cast<int>(real_seconds * 60.0 + 0.5)); }

    // The log lines that equal `line`.
    int count_logged(const std::string& line) const {
        int n = 0;
        for (const std::string& l : memory->lines()) n += l == line;
        return n;
    }

  private:
    template <class T>
    T& component(std::string_view path) {
        T* c = at(path).get_component<T>();
        if (!c) throw std::runtime_error("no component at " + std::string(path));
        return *c;
    }
};

}  // namespace vandor::testing
