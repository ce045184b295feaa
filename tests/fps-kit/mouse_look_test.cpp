#include "fps-kit/mouse_look.hpp"

#include <cmath>

#include "../platform/engine_fixture.hpp"
#include "fps-kit/fps_kit_types.hpp"

namespace vandor::testing {
namespace {

class MouseLookTest : public EngineTest {
  protected:
    MouseLookTest() {
        register_fps_kit_types();
        view.transform().set_local_euler_angles(Vec3(0.0f, 30.0f, 0.0f));
        view.add_component<MouseLook>().max_pitch = 60.0f;
        frames(1);
    }
    // Turns by `look` degrees (right, up), as the player's step does with a frame's input.
    void turn(Vec2 look) {
        engine->input().look = look;
        view.get_component<MouseLook>()->turn(engine->input());
        engine->input().clear_frame();
    }
    // Degrees in -180..180.
    float pitch() const { return std::remainder(view.transform().local_euler_angles().x, 360.0f); }
    float yaw() const { return std::remainder(view.transform().local_euler_angles().y, 360.0f); }

    GameObject& view = engine->create_object("View");
};

TEST_F(MouseLookTest, TurnsWithTheMouseOnlyInLookMode) {
    turn(Vec2(10.0f, 0.0f));
    EXPECT_NEAR(yaw(), 30.0f, 1e-3f);  // the scene's aim is kept

    engine->input().set_look_mode(true);
    turn(Vec2(10.0f, 5.0f));
    EXPECT_NEAR(yaw(), 40.0f, 1e-3f);
    EXPECT_NEAR(pitch(), -5.0f, 1e-3f);  // up is a negative pitch
    EXPECT_GT(view.transform().forward().y, 0.0f);
}

TEST_F(MouseLookTest, UpAndDownStopAtTheLimit) {
    engine->input().set_look_mode(true);
    turn(Vec2(0.0f, 200.0f));
    EXPECT_NEAR(pitch(), -60.0f, 1e-3f);
    turn(Vec2(0.0f, -500.0f));
    EXPECT_NEAR(pitch(), 60.0f, 1e-3f);
    turn(Vec2(0.0f, 20.0f));
    EXPECT_NEAR(pitch(), 40.0f, 1e-3f);
}

// A heading given by the game (a move to a new spot) levels the view, and the mouse turns on
// from there rather than from where it looked before.
TEST_F(MouseLookTest, AGivenHeadingLevelsTheViewAndTheMouseTurnsOnFromIt) {
    engine->input().set_look_mode(true);
    turn(Vec2(0.0f, -20.0f));
    view.get_component<MouseLook>()->face_heading(-90.0f);
    EXPECT_NEAR(yaw(), -90.0f, 1e-3f);
    EXPECT_NEAR(pitch(), 0.0f, 1e-3f);
    EXPECT_NEAR(view.transform().forward().x, -1.0f, 1e-4f);

    turn(Vec2(10.0f, 0.0f));
    EXPECT_NEAR(yaw(), -80.0f, 1e-3f);
    EXPECT_NEAR(pitch(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace vandor::testing
