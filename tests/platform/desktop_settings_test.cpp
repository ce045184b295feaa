/*
 * Checks the desktop settings from the stored values up to the panel that edits them. The first
 * tests work on in-memory preferences and cover ranges, defaults, restoring and the choice of
 * window size from a command-line request, the saved settings and the display. The later ones
 * launch a scene with a settings panel, work its controls and compare both the stored values and
 * the labels. Expected log lines are read from a memory sink.
 */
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

// The settings are built on the preferences, so the preferences must be declared first. The
// display has a 1920 by 1080 desktop and offers three sizes, which the window tests depend on.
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

TEST_F(DesktopSettingsTest, ValuesStartAtTheirDefaultsAndAreHeldToRange) {
    EXPECT_EQ(settings.get(DesktopSetting::FieldOfView), 70);
    EXPECT_FLOAT_EQ(settings.look_factor(), 1.0f);
    EXPECT_FALSE(prefs->has_key("desktop.field_of_view")) << "reading writes nothing";

    settings.set(DesktopSetting::MouseSensitivity, 500);
    EXPECT_EQ(prefs->get_int("desktop.mouse_sensitivity"), 100);
    // Writing straight to the preferences goes round the limit that set applies, so this shows
    // that get limits the value as well.
    prefs->set_int("desktop.master_volume", -20);  // edited by hand
    EXPECT_EQ(settings.get(DesktopSetting::MasterVolume), 0);
    prefs->set_int("desktop.master_volume", 50);
    settings.set(DesktopSetting::MusicVolume, 50);
    // The volumes multiply: a master of 50 and music of 50 give 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(settings.music_gain(), 0.25f);
    EXPECT_FLOAT_EQ(settings.effects_gain(), 0.5f);
}

// A difficulty the game does not have is not near another one: it plays on the default and says
// so once at start, and a stored value inside the range is taken as it is.
TEST_F(DesktopSettingsTest, AStoredDifficultyOutOfRangeIsRefusedAndLogged) {
    struct Case {
        int stored;
        int played;
        bool logged;
    };
    // Limiting to the range would turn 3 into 2 and -1 into 0; both must give the default 1
    // instead.
    for (const Case c : {Case{0, 0, false}, Case{2, 2, false}, Case{3, 1, true}, Case{-1, 1, true},
                         Case{99, 1, true}}) {
        SCOPED_TRACE(c.stored);
        prefs->set_int("desktop.difficulty", c.stored);
        memory->clear();
        log_refused_settings(settings, log);
        EXPECT_EQ(settings.get(DesktopSetting::Difficulty), c.played);
        if (c.logged) {
            EXPECT_THAT(memory->lines(),
                        ElementsAre("Saved desktop.difficulty " + std::to_string(c.stored) +
                                    " is outside 0 to 2; playing with 1"));
        } else {
            EXPECT_THAT(memory->lines(), IsEmpty());
        }
    }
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
    // Restoring leaves every desktop setting stored under its own key, and the extra one is the
    // coins entry, which must survive.
    EXPECT_EQ(keys.size(), kDesktopSettingCount + 1);
}

TEST_F(DesktopSettingsTest, TheWindowComesFromTheCommandLineOrSavedSettings) {
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Windowed, 1280, 720}));
    // The default 1280 by 720 window is larger than this desktop on both sides, so each side is
    // cut down to fit.
    display.desktop_width = 1024;
    display.desktop_height = 600;
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Windowed, 1024, 600}))
        << "the default window never exceeds the desktop";
    display.desktop_width = 1920;
    display.desktop_height = 1080;

    settings.set(DesktopSetting::WindowMode, 1);
    // With no size saved, full screen takes the desktop's size, not the default window size of
    // 1280 by 720.
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Fullscreen, 1920, 1080}));
    settings.set(DesktopSetting::ResolutionWidth, 1600);
    settings.set(DesktopSetting::ResolutionHeight, 900);
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Fullscreen, 1600, 900}));
    settings.set(DesktopSetting::WindowMode, 0);
    EXPECT_EQ(choose(), (WindowGeometry{WindowMode::Windowed, 1600, 900}));
    // The saved settings at this point say windowed at 1600 by 900. The missing height becomes 720
    // and not the saved 900, so saved and requested sides are never mixed.
    EXPECT_EQ(choose({true, 1280, std::nullopt}),
              (WindowGeometry{WindowMode::Fullscreen, 1280, 720}))
        << "the command line wins; a side it leaves out takes the default";
    EXPECT_EQ(choose({false, 2560, 1440}), (WindowGeometry{WindowMode::Windowed, 2560, 1440}))
        << "a window size asked for on the command line is taken as it is";
    // None of the choices above is a fallback from a bad saved value, so nothing may be logged.
    EXPECT_THAT(memory->lines(), IsEmpty());
}

TEST_F(DesktopSettingsTest, ASizeTheDisplayLacksFallsBackToTheDesktopSize) {
    // The sizes fail for different reasons. 1000 by 700 would fit the desktop but is not among the
    // full-screen sizes, while 2560 by 1440 is too big for a window. In the last case the saved
    // size is fine, but the unknown mode discards it too, giving a window of the desktop's size.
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
        // The mode is stored directly because set holds values to their range, and the 7 has to
        // reach the store unchanged.
        prefs->set_int("desktop.window_mode", c.mode);
        settings.set(DesktopSetting::ResolutionWidth, c.width);
        settings.set(DesktopSetting::ResolutionHeight, c.height);
        EXPECT_EQ(choose(), c.expected) << c.logged;
        EXPECT_THAT(memory->lines(), ElementsAre(HasSubstr(c.logged)));
    }
}

TEST_F(UiSceneTest, ASettingsPanelShowsStoresAndRestoresTheSettings) {
    // Stored before the scene starts, so the panel has to read the 90 itself; the default of 70
    // would show that it did not.
    DesktopSettings(*prefs).set(DesktopSetting::FieldOfView, 90);
    launch_scene(R"({"objects": [
        {"name": "Panel", "components": [{"type": "DesktopSettingsControls",
                                          "field_of_view": "Panel/Fov",
                                          "field_of_view_value": "Panel/FovValue",
                                          "invert_y": "Panel/Invert",
                                          "window_mode": "Panel/Mode"}],
         "children": [{"name": "Fov", "slider": {"min": 50, "max": 110}},
                      {"name": "FovValue", "text": {"text": ""}},
                      {"name": "Invert", "text": {"text": ""}},
                      {"name": "Mode", "text": {"text": ""}}]}]})");
    UiSlider& fov = *object("Panel/Fov").slider();
    const auto text = [&](const char* path) { return object(path).text()->text; };
    EXPECT_FLOAT_EQ(fov.value(), 90.0f) << "shown when the panel is enabled";
    EXPECT_EQ(text("Panel/FovValue"), "90");
    EXPECT_EQ(text("Panel/Invert"), "OFF");
    EXPECT_EQ(text("Panel/Mode"), "Window");

    auto& panel = *object("Panel").get_component<DesktopSettingsControls>();
    // Moving the slider is followed by Apply, which stores the position as a whole number: 100.4
    // becomes 100 in both the store and the label.
    fov.set_value(100.4f);
    panel.Apply();
    panel.ToggleInvertY();
    panel.ToggleWindowMode();
    // A second settings object on the same preferences sees the panel's changes, so they were
    // really stored and not just kept in the panel.
    const DesktopSettings settings(*prefs);
    EXPECT_EQ(settings.get(DesktopSetting::FieldOfView), 100);
    EXPECT_EQ(text("Panel/FovValue"), "100");
    EXPECT_EQ(settings.get(DesktopSetting::InvertY), 1);
    EXPECT_EQ(text("Panel/Invert"), "ON");
    EXPECT_EQ(settings.get(DesktopSetting::WindowMode), 1);
    EXPECT_EQ(text("Panel/Mode"), "Full screen");

    prefs->set_int("Coins", 40);
    panel.RestoreDefaults();
    EXPECT_EQ(settings.get(DesktopSetting::FieldOfView), 70);
    // Restoring must also bring the slider and labels up to date, or the panel would go on showing
    // the old choices.
    EXPECT_FLOAT_EQ(fov.value(), 70.0f);
    EXPECT_EQ(text("Panel/Invert"), "OFF");
    EXPECT_EQ(text("Panel/Mode"), "Window");
    EXPECT_EQ(prefs->get_int("Coins"), 40) << "no other saved value";
}

// The resolution choice steps through its sizes both ways, wrapping at the ends; a size set by
// hand steps to the first choice going forward and to the last going back.
TEST_F(UiSceneTest, TheResolutionChoiceStepsThroughItsSizes) {
    // The panel is given a resolution label and nothing else, so stepping must work with its other
    // controls left unset.
    launch_scene(R"({"objects": [
        {"name": "Panel", "components": [{"type": "DesktopSettingsControls",
                                          "resolution": "Panel/Size"}],
         "children": [{"name": "Size", "text": {"text": ""}}]}]})");
    auto& panel = *object("Panel").get_component<DesktopSettingsControls>();
    DesktopSettings settings(*prefs);
    struct Case {
        int width, height;
        bool next;
        int stored_width, stored_height;
        const char* shown;
    };
    // A stored 0 by 0 is the choice shown as "Default", and it comes first in the list. Going
    // forward from it gives 1024 x 768, and going back wraps to 2560 x 1440. The size 1440 by 900
    // is not in the list, so forward gives "Default" and back gives the last size.
    const Case cases[] = {
        {0, 0, true, 1024, 768, "1024 x 768"}, {0, 0, false, 2560, 1440, "2560 x 1440"},
        {2560, 1440, true, 0, 0, "Default"},   {1280, 720, false, 1024, 768, "1024 x 768"},
        {1440, 900, true, 0, 0, "Default"},    {1440, 900, false, 2560, 1440, "2560 x 1440"},
    };
    for (const Case& c : cases) {
        // Each case stores its own starting size, so no case depends on where the one before it
        // ended.
        settings.set(DesktopSetting::ResolutionWidth, c.width);
        settings.set(DesktopSetting::ResolutionHeight, c.height);
        c.next ? panel.NextResolution() : panel.PreviousResolution();
        EXPECT_EQ(settings.get(DesktopSetting::ResolutionWidth), c.stored_width) << c.width;
        EXPECT_EQ(settings.get(DesktopSetting::ResolutionHeight), c.stored_height) << c.height;
        EXPECT_EQ(object("Panel/Size").text()->text, c.shown) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace vandor::testing
