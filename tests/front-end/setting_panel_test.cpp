/*
 * Moves a settings panel's slider and checks which quality level the device ends up with.
 */
#include <gtest/gtest.h>

#include "front-end/setting_panel.hpp"
#include "front_end_fixture.hpp"
#include "platform/device.hpp"

namespace vandor::testing {
namespace {

class SettingPanelTest : public FrontEndTest {
  protected:
    // The panel is activated only after MySLider is set, so it is never active with an unset
    // slider.
    SettingPanelTest() : panel(dormant<SettingPanel>("Settings")) {
        GameObject& quality = engine->create_object("Quality");
        UiSlider& slider = quality.add_slider();
        slider.max_value = 5.0f;
        panel.MySLider = SliderRef(&quality);
        panel.game_object().set_active(true);
    }
    SettingPanel& panel;
};

// The slider's value truncated toward zero is the level; the device holds it to its levels.
TEST_F(SettingPanelTest, QualityTakesTheWholePartOfTheSlider) {
    const std::pair<float, int> cases[] = {{2.7f, 2}, {0.9f, 0}, {1.0f, 1}, {4.5f, 2}};
    for (const auto& [value, level] : cases) {
        panel.MySLider->set_value(value);
        panel.QualityFun();
        EXPECT_EQ(device.quality_level(), level) << value;
    }
    // The log shows the truncated number, not the one the device settles on: 4.5 logs 4 while the
    // level becomes 2.
    EXPECT_TRUE(logged("2"));
    EXPECT_TRUE(logged("4"));
}

}  // namespace
}  // namespace vandor::testing
