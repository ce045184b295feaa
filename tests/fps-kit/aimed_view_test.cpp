#include <gtest/gtest.h>

#include <cmath>

#include "platform/desktop_settings.hpp"
#include "platform/prefs.hpp"
#include "weapon_fixture.hpp"

namespace vandor::testing {
namespace {

class AimedViewTest : public WeaponTest {
  protected:
    // Degrees the eye turns right for one frame of `degrees` of mouse look.
    float turn_by(float degrees) {
        const Vec3 before = at("Eye").transform().forward();
        frame_with([&](Input& in) { in.look.x = degrees; });
        const Vec3 after = at("Eye").transform().forward();
        return glm::degrees(std::atan2(after.x, after.z) - std::atan2(before.x, before.z));
    }
};

// Aimed down the sights, the view turns by a share of the mouse's movement: one over the gun's
// zoom, times the player's zoomed-aim sensitivity; from the hip the sensitivity does nothing.
TEST_F(AimedViewTest, AZoomedViewTurnsByTheZoomedAimSensitivity) {
    struct Case {
        bool aiming;
        int zoom_sensitivity;
        float share;
    };
    const Case cases[] = {
        {false, 100, 1.0f}, {false, 200, 1.0f}, {true, 100, 0.5f},
        {true, 200, 1.0f},  {true, 50, 0.25f},
    };
    play_loadout({gun("Pistol", {{"aim_zoom", 2.0}})});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "aiming " << c.aiming << ", " << c.zoom_sensitivity);
        DesktopSettings(engine->prefs()).set(DesktopSetting::ZoomSensitivity, c.zoom_sensitivity);
        engine->input().aim = c.aiming;
        frames(1);
        EXPECT_NEAR(turn_by(8.0f), 8.0f * c.share, 1e-3f);
    }
}

// The spread the crosshair shows: each shot widens it, and it settles back while the gun rests.
TEST_F(AimedViewTest, EachShotWidensTheSpreadWhichThenSettles) {
    play_loadout({gun("Rifle", {{"spread", 2.0}, {"fire_interval", 0.1}, {"automatic", true}})});
    frames(2);
    const float resting = weapon(0).present_spread();
    EXPECT_FLOAT_EQ(resting, 2.0f) << "standing still";
    hold_trigger(0.35);
    EXPECT_GT(weapon(0).present_spread(), 1.5f * resting) << "a burst";
    run_game_seconds(1.0);
    EXPECT_NEAR(weapon(0).present_spread(), resting, 0.01f);
    engine->input().aim = true;
    frames(1);
    EXPECT_LT(weapon(0).present_spread(), resting) << "aimed";
}

}  // namespace
}  // namespace vandor::testing
