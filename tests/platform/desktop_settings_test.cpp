#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/desktop_settings.hpp"
#include "platform/desktop_settings_controls.hpp"
#include "platform/log.hpp"
#include "platform/prefs.hpp"
#include "ui_scene_fixture.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class DesktopSettingsTest : public ::testing::Test {
  protected:
    DesktopSettingsTest() { log.add_sink(memory); }
    WindowGeometry choose(const WindowRequest& request = {}) {
        return choose_window_geometry(settings, request, display, log);
    }

    std::unique_ptr<Prefs> prefs = Prefs::in_memory();
    DesktopSettings settings{*prefs};
    DisplayModes display{1920, 1080, {{1920, 1080}, {1600, 900}, {1280, 720}}};
    Log log;
    std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
};

TEST_F(DesktopSettingsTest, ValuesStartAtTheirDefaultsAndAreHeldToTheirRange) {
    EXPECT_EQ(settings.get(DesktopSetting::FieldOfView), 70);
    EXPECT_FLOAT_EQ(settings.look_factor(), 1.0f);
    EXPECT_FALSE(prefs->has_key("desktop.field_of_view")) << "reading writes nothing";

    settings.set(DesktopSetting::MouseSensitivity, 500);
    EXPECT_EQ(prefs->get_int("desktop.mouse_sensitivity"), 100);
    prefs->set_int("desktop.master_volume", -20);  // edited by hand
    EXPECT_EQ(settings.get(DesktopSetting::MasterVolume), 0);
    prefs->set_int("desktop.master_volume", 50);
    settings.set(DesktopSetting::MusicVolume, 50);
    EXPECT_FLOAT_EQ(settings.music_gain(), 0.25f);
    EXPECT_FLOAT_EQ(settings.effects_gain(), 0.5f);
}

TEST_F(DesktopSettingsTest, RestoringDefaultsResetsOnlyTheDesktopKeys) {
    prefs->set_int("Coins", 1234);
    settings.set(DesktopSetting::InvertY, 1);
    settings.set(DesktopSetting::ResolutionWidth, 1600);
    settings.restore_defaults();
    EXPECT_EQ(settings.get(DesktopSetting::InvertY), 0);
    EXPECT_EQ(settings.get(DesktopSetting::ResolutionWidth), 0);
    EXPECT_EQ(prefs->get_int("Coins"), 1234);
    std::vector<std::string> keys;
    for (const auto& [key, value] : prefs->list()) keys.push_back(key);
    EXPECT_EQ(keys.size(), kDesktopSettingCount + 1);
}

TEST_F(DesktopSettingsTest, TheWindowComesFromTheCommandLineOrTheSavedSettings) {
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Windowed, 1280, 720}));
    display.desktop_width = 1024;
    display.desktop_height = 600;
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Windowed, 1024, 600}))
        << "the default window never exceeds the desktop";
    display.desktop_width = 1920;
    display.desktop_height = 1080;

    settings.set(DesktopSetting::WindowMode, 1);
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Fullscreen, 1920, 1080}));
    settings.set(DesktopSetting::ResolutionWidth, 1600);
    settings.set(DesktopSetting::ResolutionHeight, 900);
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Fullscreen, 1600, 900}));
    settings.set(DesktopSetting::WindowMode, 0);
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Windowed, 1600, 900}));
    EXPECT_EQ(choose({true, 1280, std::nullopt}),
              (WindowGeometry{WindowMode::Fullscreen, 1280, 720}))
        << "the command line wins; a side it leaves out takes the default";
    EXPECT_EQ(choose({false, 2560, 1440}), (WindowGeometry{WindowMode::Windowed, 2560, 1440}))
        << "a window size asked for on the command line is taken as it is";
    EXPECT_THAT(memory->lines(), IsEmpty());
}

TEST_F(DesktopSettingsTest, WhatTheDisplayDoesNotOfferFallsBackToTheDesktopSize) {
    struct Case {
        int mode, width, height;
        WindowGeometry expected;
        const char* logged;
    } cases[] = {
        {1,
         1000,
         700,
         {WindowMode::Fullscreen, 1920, 1080},
         "Saved full-screen size 1000x700 is not offered by the display"},
        {0,
         2560,
         1440,
         {WindowMode::Windowed, 1920, 1080},
         "Saved window size 2560x1440 does not fit the display"},
        {7, 1280, 720, {WindowMode::Windowed, 1920, 1080}, "Saved window mode 7 is not 0"},
    };
    for (const Case& c : cases) {
        memory->clear();
        prefs->set_int("desktop.window_mode", c.mode);
        settings.set(DesktopSetting::ResolutionWidth, c.width);
        settings.set(DesktopSetting::ResolutionHeight, c.height);
        EXPECT_EQ(choose(), c.expected) << c.logged;
        EXPECT_THAT(memory->lines(), ElementsAre(HasSubstr(c.logged)));
    }
}

TEST_F(UiSceneTest, ASettingsPanelShowsStoresAndRestoresTheSettings) {
    DesktopSettings(*prefs).set(DesktopSetting::FieldOfView, 90);
    launch_scene(R"({"objects": [
        {"name": "Panel", "components": [{"type": "DesktopSettingsControls",
                                          "field_of_view": "Panel/Fov",
                                          "invert_y": "Panel/Invert"}],
         "children": [{"name": "Fov", "slider": {"min": 50, "max": 110}},
                      {"name": "Invert", "slider": {"max": 1, "whole_numbers": true}}]}]})");
    UiSlider& fov = *object("Panel/Fov").slider();
    EXPECT_FLOAT_EQ(fov.value(), 90.0f) << "shown when the panel is enabled";

    fov.set_value(100.4f);
    object("Panel/Invert").slider()->set_value(1.0f);
    auto& panel = *object("Panel").get_component<DesktopSettingsControls>();
    panel.Apply();
    const DesktopSettings settings(*prefs);
    EXPECT_EQ(settings.get(DesktopSetting::FieldOfView), 100);
    EXPECT_EQ(settings.get(DesktopSetting::InvertY), 1);

    panel.RestoreDefaults();
    EXPECT_EQ(settings.get(DesktopSetting::FieldOfView), 70);
    EXPECT_FLOAT_EQ(fov.value(), 70.0f);
    EXPECT_FLOAT_EQ(object("Panel/Invert").slider()->value(), 0.0f);
}

}  // namespace
}  // namespace vandor::testing
