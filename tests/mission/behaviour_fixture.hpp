#pragma once

// One scene of the test's own, written as JSON, played from its first frame: for the small
// gameplay components that need nothing of the level data.

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "../platform/engine_fixture.hpp"
#include "app/game_types.hpp"

namespace vandor::testing {

class BehaviourTest : public EngineTest {
  protected:
    BehaviourTest() { register_game_types(); }

    // Builds `scene` as the only scene (objects and templates) and launches it; nothing has
    // started until the first frame runs.
    void play(const nlohmann::json& scene) {
        std::vector<std::string> errors;
        const auto dir = write_scenes({{"Vandor_Scene", scene.dump()}});
        ASSERT_TRUE(engine->scenes().open(dir, errors)) << ::testing::PrintToString(errors);
        ASSERT_TRUE(engine->launch(0));
    }

    GameObject& at(std::string_view path) const {
        GameObject* o = engine->find_path(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    template <class T>
    T& component(std::string_view path) const {
        T* c = at(path).get_component<T>();
        if (!c) throw std::runtime_error("no such component at " + std::string(path));
        return *c;
    }

    // Runs frames until `seconds` more of game time have passed (at least one frame).
    void run_game_seconds(double seconds) {
        const double until = engine->clock().time() + seconds - kTimeEpsilon;
        do frames(1);
        while (engine->clock().time() < until);
    }
};

}  // namespace vandor::testing
