/*
 * Tests a panel whose bar fills over a delay of game time, after which the panel hides itself and
 * sets its check flag; the frame counts assume 60 to the second.
 */
#include "mission/panel_delay.hpp"

#include "behaviour_fixture.hpp"

namespace vandor::testing {
namespace {

using nlohmann::json;

// The bar is saved at 0.7, neither empty nor full, so a later 0 or 1 must come from the component.
json panel_scene(float delay) {
    return {
        {"objects",
         {{{"name", "Panel"},
           {"components", {{{"type", "panelDelay"}, {"Bar", "Panel/Bar"}, {"TimeDelay", delay}}}},
           {"children", {{{"name", "Bar"}, {"image", {{"fill_amount", 0.7}}}}}}}}}};
}

class PanelDelayTest : public BehaviourTest {
  protected:
    float fill() { return at("Panel/Bar").image()->fill_amount(); }
    bool shown() { return at("Panel").active_self(); }
    panelDelay& panel() { return component<panelDelay>("Panel"); }
};

TEST_F(PanelDelayTest, TheBarFillsOverTheDelayThenThePanelHides) {
    play(panel_scene(2.0f));
    EXPECT_EQ(fill(), 0.0f);  // emptied when enabled
    frames(60);
    EXPECT_NEAR(fill(), 0.5f, 1e-3);
    frames(59);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(panel().check);
    frames(1);  // 2 seconds
    EXPECT_FALSE(shown());
    EXPECT_TRUE(panel().check);
    EXPECT_EQ(fill(), 1.0f);
}

TEST_F(PanelDelayTest, ShowingItAgainStartsANewFill) {
    play(panel_scene(2.0f));
    frames(120);
    ASSERT_FALSE(shown());
    // Showing the panel resets the fill and the flag at once, with no frame in between.
    at("Panel").set_active(true);
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_FALSE(panel().check);
    frames(119);
    EXPECT_TRUE(shown());
    frames(1);
    EXPECT_FALSE(shown());
}

TEST_F(PanelDelayTest, GameTimeDrivesTheFill) {
    play(panel_scene(2.0f));
    engine->clock().set_time_scale(0.0f);
    frames(600);
    EXPECT_EQ(fill(), 0.0f);
    engine->clock().set_time_scale(0.1f);
    frames(600);  // 1 second of game time
    EXPECT_NEAR(fill(), 0.5f, 1e-3);
    EXPECT_TRUE(shown());
}

TEST_F(PanelDelayTest, ADelayOfZeroOrLessFillsOnTheFirstFrameEvenWhenPaused) {
    // With the clock stopped no game time passes, so the fill has to complete without waiting for
    // elapsed time to reach the delay.
    for (const float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        play(panel_scene(delay));
        engine->clock().set_time_scale(0.0f);
        frames(1);
        EXPECT_EQ(fill(), 1.0f);
        EXPECT_FALSE(shown());
    }
}

}  // namespace
}  // namespace vandor::testing
