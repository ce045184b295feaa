#include <gtest/gtest.h>

#include <cmath>

#include "../mission/sequenced_level_fixture.hpp"
#include "autoplay/gunner.hpp"
#include "autoplay/player_senses.hpp"
#include "fps-kit/player_controller.hpp"
#include "mission/objective_trigger.hpp"

namespace vandor::testing {
namespace {

// A yard in mode 2 with one Secure objective: its zone, the shed, stands behind the player, out
// of view. The HUD's marker on it is all the human-limited bot has to go by.
class HumanBotWayTest : public SequencedLevelTest {
  protected:
    void play_yard() {
        const json secure = {{"type", "Secure"}, {"Text", "Check the shed"}, {"Marker", "Shed"}};
        json objects = {player(),
                        zone("Shed", {8, 0, -16}),
                        objective_canvas(),
                        {{"name", "Level"},
                         {"components",
                          {{{"type", "LevelsHandler"},
                            {"AllObjectives", {{{"All", {secure}}}}},
                            {"objectiveLine", "Canvas/Line"},
                            {"objectiveMarkers", "Canvas/Markers"}}}}}};
        start_level(std::move(objects));
        engine->input().set_look_mode(true);
    }
};

// It turns straight to the marker behind it, at a player's pace, and walks into the zone.
TEST_F(HumanBotWayTest, TheHumanBotFindsTheZoneByItsMarker) {
    play_yard();
    const PlayerController& player = component<PlayerController>("Player");
    const ObjectiveTrigger& shed = component<ObjectiveTrigger>("Shed");
    Gunner bot(*engine, std::make_unique<PlayerSenses>(*engine, 4));
    const float shed_yaw = glm::degrees(std::atan2(8.0f, -16.0f));
    std::optional<double> facing_after;
    const double start = engine->clock().time();
    for (int frame = 0; frame < 60 * 10 && !shed.reached(); ++frame) {
        bot.step();
        frames(1);
        engine->input().clear_frame();
        const Vec3 view = player.view_direction();
        const float yaw = glm::degrees(std::atan2(view.x, view.z));
        if (!facing_after && std::abs(std::remainder(yaw - shed_yaw, 360.0f)) < 5.0f)
            facing_after = engine->clock().time() - start;
    }
    ASSERT_TRUE(facing_after.has_value());
    // About 153 degrees to turn: no sooner than at 360 degrees a second, and no search first.
    EXPECT_GE(*facing_after, 148.0 / kMaxTurnDegreesPerSecond);
    EXPECT_LT(*facing_after, 1.5);
    EXPECT_TRUE(shed.reached()) << "the player stands at x " << player.transform().position().x
                                << ", z " << player.transform().position().z;
}

}  // namespace
}  // namespace vandor::testing
