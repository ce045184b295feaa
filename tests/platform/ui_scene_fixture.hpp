#pragma once

// An engine running one scene given as JSON text, with the UI laid out for a 1280x720 window.

#include <string>

#include "engine_fixture.hpp"
#include "platform/ui_layout.hpp"

namespace vandor::testing {

class UiSceneTest : public EngineTest {
  protected:
    static constexpr Vec2 kWindow{1280.0f, 720.0f};

    // Opens a build of this one scene and launches it; fails the test on any problem.
    void launch_scene(const std::string& text) {
        std::vector<std::string> problems;
        ASSERT_TRUE(engine->scenes().open(write_scenes({{"Scene", text}}), problems))
            << ::testing::PrintToString(problems);
        ASSERT_TRUE(engine->launch(0)) << ::testing::PrintToString(memory->lines());
        layout.build(*engine, kWindow);
    }
    GameObject& object(const std::string& path) {
        GameObject* o = engine->find_path(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    const UiRect& rect_of(const std::string& path) {
        const UiElement* e = layout.find(object(path));
        if (!e) throw std::runtime_error(path + " is not laid out");
        return e->rect;
    }

    UiLayout layout;
};

}  // namespace vandor::testing
