#pragma once

// The session test scenes (tests/scenes/gameplay/session): a whole gameplay scene with its
// session controller, dialogs, timer, intro and cutscene, plus the menu scenes it leaves for.
// A test may edit the gameplay scene's JSON before it loads.

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "../platform/engine_fixture.hpp"
#include "app/game_types.hpp"
#include "game-state/global_script.hpp"
#include "platform/device.hpp"

namespace vandor::testing {

using nlohmann::json;

class SessionTest : public EngineTest {
  protected:
    static constexpr const char* kScenes = VANDOR_TESTS_DIR "/scenes/gameplay/session";

    SessionTest() {
        register_game_types();
        device.set_reachability_override(Reachability::LocalNetwork);
    }
    ~SessionTest() override {
        engine.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // Plays `level_index` in mode 2 in the gameplay scene, loaded from the level selection,
    // after `edit` changed the scene's JSON and, without adverts, the build settings lost the
    // advert application id; runs the gameplay scene's first frame.
    void play(int level_index, const std::function<void(json&)>& edit = {}, bool adverts = true) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("vandor-session-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(std::string(kScenes) + "/menu.json", folder_ / "menu.json");
        json build = read(std::string(kScenes) + "/build.json");
        if (!adverts) build["settings"].erase("ads_app_id");
        std::ofstream(folder_ / "build.json") << build.dump();
        json scene = read(std::string(kScenes) + "/vandor.json");
        if (edit) edit(scene);
        std::ofstream(folder_ / "vandor.json") << scene.dump();

        std::vector<std::string> errors;
        ASSERT_TRUE(engine->scenes().open(folder_, errors)) << ::testing::PrintToString(errors);
        prefs->set_int("Mission2", 1);
        // From a menu, as the level selection leaves it: the index chosen, the time running.
        ASSERT_TRUE(engine->launch("LevelSelection_Scene"));
        Global_Script::CurrLevelIndex = level_index;
        engine->clock().set_time_scale(1.0f);
        engine->scenes().load("Vandor_Scene");
        frames(1);
        ASSERT_EQ(engine->scenes().active_name(), "Vandor_Scene");
    }

    // The fields of the first component of `type` on the root object `root` of a scene's JSON.
    static json& component(json& scene, std::string_view root, std::string_view type) {
        for (json& object : scene["objects"])
            if (object["name"] == root)
                for (json& c : object["components"])
                    if (c["type"] == type) return c;
        throw std::runtime_error("no " + std::string(type) + " on " + std::string(root));
    }

    GameObject& at(std::string_view path) const {
        GameObject* o = engine->find_path(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    bool active(std::string_view path) const { return at(path).active_in_hierarchy(); }
    template <class T>
    T& component_at(std::string_view path) const {
        T* c = at(path).get_component<T>();
        if (!c) throw std::runtime_error("no component at " + std::string(path));
        return *c;
    }
    // Runs frames until `seconds` of game time have passed.
    void run_game_seconds(double seconds) {
        const double until = engine->clock().time() + seconds;
        for (int i = 0; i < 100000 && engine->clock().time() + kTimeEpsilon < until; ++i) frames(1);
    }

  private:
    static json read(const std::string& file) {
        std::ifstream in(file);
        return json::parse(in);
    }
    std::filesystem::path folder_;
};

}  // namespace vandor::testing
