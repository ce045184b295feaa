/*
 * Sends pointer, finger and key input to a laid-out scene and reads which controls answered. The
 * controls call a probe component with a number of their own, so the order of clicks shows up as a
 * list. UiInteraction works against a UiLayout that is a snapshot: after an object is switched on
 * or off the layout is rebuilt before the next input. The last tests put an interstitial in front
 * of the UI and check where banners are placed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/touch_pointer.hpp"
#include "platform/ui_interaction.hpp"
#include "ui_scene_fixture.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records which control called it.
class ClickProbe : public Component {
  public:
    std::vector<int> hits;
    // The argument is the one written in the scene, so a slider change arrives as 9 and not as the
    // slider's value.
    void hit(int which) { hits.push_back(which); }
};

// Buttons 1..3 and a slider wired to the probe; "Cover" hides button 3 behind an image.
constexpr const char* kScene = R"({"objects": [
    {"name": "Probe", "components": [{"type": "ClickProbe"}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "One", "rect": {"position": [-300, 0]}, "image": {},
         "button": {"on_click": [{"target": "Probe", "component": "ClickProbe", "op": "Hit",
                                  "arg": 1}]},
         "children": [{"name": "Label", "rect": {}, "text": {"text": "One"}}]},
        {"name": "Two", "rect": {"position": [0, 0]}, "image": {},
         "button": {"interactable": false,
                    "on_click": [{"target": "Probe", "component": "ClickProbe", "op": "Hit",
                                  "arg": 2}]},
         "components": [{"type": "KeyShortcut", "key": "Escape"}]},
        {"name": "Three", "rect": {"position": [300, 0]}, "image": {},
         "button": {"on_click": [{"target": "Probe", "component": "ClickProbe", "op": "Hit",
                                  "arg": 3}]},
         "components": [{"type": "KeyShortcut", "key": "Escape"}]},
        {"name": "Cover", "active": false, "rect": {"position": [300, 0]}, "image": {}},
        {"name": "Volume", "rect": {"position": [0, -200], "size": [200, 20]},
         "slider": {"min": 0, "max": 10, "whole_numbers": true,
                    "on_value_changed": [{"target": "Probe", "component": "ClickProbe",
                                          "op": "Hit", "arg": 9}]}}]}]})";

class UiInteractionTest : public UiSceneTest {
  protected:
    UiInteractionTest() {
        // The type registry is global while this constructor runs for each test, so a static
        // initialiser keeps the registration to once per process. It has to happen before a scene
        // that names ClickProbe is launched.
        static const bool once = [] {
            TypeRegistry::global().component<ClickProbe>("ClickProbe").op("Hit", &ClickProbe::hit);
            return true;
        }();
        (void)once;
    }
    // A release away from the press stands for a drag, so the pointer is moved there first, as a
    // real one would be.
    void tap(Vec2 at, Vec2 release) {
        ui.pointer_pressed(*engine, layout, at);
        ui.pointer_moved(*engine, layout, release);
        ui.pointer_released(*engine, layout, release);
    }
    void tap(Vec2 at) { tap(at, at); }
    // Needed after set_active(), because the layout keeps the elements it found when it was built.
    void relayout() { layout.build(*engine, kWindow); }
    std::vector<int>& hits() { return object("Probe").get_component<ClickProbe>()->hits; }

    UiInteraction ui;
    // Window pixels, with y growing down. The canvas centre is (640, 360), so a rect at x = -300
    // is centred on pixel 340.
    static constexpr Vec2 kOne{340, 360}, kTwo{640, 360}, kThree{940, 360};
};

TEST_F(UiInteractionTest, ATapRunsTheClickOfTheButtonUnderThePointerOnly) {
    launch_scene(kScene);
    tap(kOne);                 // through the button's own label
    tap(kTwo);                 // not interactable
    tap(kThree, {1200, 700});  // dragged off before release
    tap({20, 20});
    // Of the four taps only the first counts; each of the others fails for a different reason.
    EXPECT_THAT(hits(), ElementsAre(1));

    object("UI/Cover").set_active(true);
    relayout();
    tap(kThree);
    EXPECT_THAT(hits(), ElementsAre(1)) << "a covering image blocks the button";
    object("UI/Cover").set_active(false);
    object("UI/One").set_active(false);
    relayout();
    // With the cover gone Three answers again, while the tap on One finds nothing.
    tap(kThree);
    tap(kOne);
    EXPECT_THAT(hits(), ElementsAre(1, 3)) << "an inactive button gets no tap";
}

TEST_F(UiInteractionTest, ButtonsOffBetweenPressAndReleaseAreNotClicked) {
    launch_scene(kScene);
    ui.pointer_pressed(*engine, layout, kThree);
    EXPECT_EQ(ui.pressed(), &object("UI/Three"));
    // Changed without a rebuild: whether a button may be clicked is read from the button at
    // release, not remembered from the press.
    object("UI/Three").button()->interactable = false;
    ui.pointer_released(*engine, layout, kThree);
    EXPECT_THAT(hits(), IsEmpty());
}

TEST_F(UiInteractionTest, DraggingASliderSetsItsValueAndReportsEachChange) {
    launch_scene(kScene);
    // The slider sits 200 units below the centre, and canvas y grows up, so its pixel row is 360 +
    // 200.
    const float y = 560;  // the slider spans x 540..740
    // (590 - 540) / 200 of the range 0 to 10 is 2.5, and one pixel on is 2.55. Both become 3, so
    // the first move reports nothing.
    ui.pointer_pressed(*engine, layout, {590, y});
    ui.pointer_moved(*engine, layout, {591, y});  // rounds to the same whole number
    ui.pointer_moved(*engine, layout, {2000, y});
    ui.pointer_released(*engine, layout, {2000, y});
    EXPECT_FLOAT_EQ(object("UI/Volume").slider()->value(), 10.0f);
    // One report for the press and one for the jump to 10; the release adds none.
    EXPECT_THAT(hits(), ElementsAre(9, 9));
}

// Fingers work the UI one at a time: the first to land on a control, while it stays down.
TEST_F(UiInteractionTest, FingersTapAndDragOneAtATimeTheFirstOnAControl) {
    launch_scene(kScene);
    // The explicit return type keeps the lambda from returning a copy, so the pointer works with
    // the fixture's current layout each time it asks.
    TouchPointer fingers(*engine, ui, [&]() -> const UiLayout& { return layout; });
    TouchScreen& screen = engine->device().touch_screen();
    // The touch screen takes positions as fractions of the window, so pixel (340, 360) goes in as
    // about (0.266, 0.5).
    const auto at = [](float x, float y) { return Vec2(x, y) / kWindow; };
    const Vec2 one = at(340, 360), three = at(940, 360);

    // Finger 2 makes a complete tap on Three while finger 1 holds One. That tap is dropped, not
    // saved for when finger 1 lifts.
    screen.press(1, one);
    screen.press(2, three);
    screen.lift(2);
    EXPECT_THAT(hits(), IsEmpty()) << "the UI is finger 1's until it lifts";
    screen.lift(1);
    EXPECT_THAT(hits(), ElementsAre(1));

    screen.press(3, at(100, 100));  // a thumb on nothing: left to the touch controls
    // Finger 3 is still down but landed on no control, so it did not claim the UI and finger 4
    // can.
    screen.press(4, three);
    screen.lift(4);
    EXPECT_THAT(hits(), ElementsAre(1, 3));

    screen.press(5, one);
    screen.move(5, at(940, 700));  // slid off before lifting: no tap
    screen.lift(5);
    screen.press(6, at(590, 560));
    // 2000 / 1280 is held to 1, which is pixel 1280, still past the slider's end at 740.
    screen.move(6, at(2000, 560));  // clamped to the window's edge, the slider's far end
    screen.lift(6);
    EXPECT_THAT(hits(), ElementsAre(1, 3, 9, 9)) << "the press and the drag each change it";
    EXPECT_FLOAT_EQ(object("UI/Volume").slider()->value(), 10.0f);
    // Lifting a finger that never held the UI must not click or change anything.
    screen.lift(3);
    EXPECT_THAT(hits(), ElementsAre(1, 3, 9, 9));
}

TEST_F(UiInteractionTest, AKeyClicksTheTopmostInteractableShortcut) {
    launch_scene(kScene);
    ui.key_pressed(*engine, layout, Key::Escape);
    // No control has Enter as its shortcut, so this press adds nothing to the list.
    ui.key_pressed(*engine, layout, Key::Enter);
    EXPECT_THAT(hits(), ElementsAre(3)) << "Two has the same key but is not interactable";

    // No rebuild is needed for this flag, unlike the set_active() further down.
    object("UI/Two").button()->interactable = true;
    ui.key_pressed(*engine, layout, Key::Escape);
    EXPECT_THAT(hits(), ElementsAre(3, 3)) << "Three draws over Two";
    object("UI/Three").set_active(false);
    relayout();
    // With Three out of the layout, the next shortcut below it gets the key.
    ui.key_pressed(*engine, layout, Key::Escape);
    EXPECT_THAT(hits(), ElementsAre(3, 3, 2));
}

TEST_F(UiInteractionTest, AnInterstitialTakesEveryClickUntilClosed) {
    launch_scene(kScene);
    int closed = 0;
    // The callback counts closings, so a missed one and a doubled one both show.
    engine->adverts().show_interstitial("Advert", [&] { ++closed; });
    tap(kOne);
    // Neither a tap outside the close area nor a key other than Escape closes the interstitial,
    // and neither reaches the buttons beneath.
    ui.key_pressed(*engine, layout, Key::Enter);
    EXPECT_THAT(hits(), IsEmpty());
    EXPECT_EQ(closed, 0);

    tap(AdvertOverlay::interstitial_close_rect(layout.overlay_frame()).center());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(engine->adverts().interstitial_shown());
    // The same tap that was swallowed before now gets through.
    tap(kOne);
    EXPECT_THAT(hits(), ElementsAre(1));

    engine->adverts().show_interstitial("Again", [&] { ++closed; });
    ui.key_pressed(*engine, layout, Key::Escape);
    // Already closed by Escape, so this second close must do nothing; the count would otherwise
    // reach 3.
    engine->adverts().close_interstitial();
    EXPECT_EQ(closed, 2) << "Esc closes it, and the close callback runs once";
}

TEST(AdvertOverlayTest, BannersSitAtTheirAnchorsAndReplaceByName) {
    AdvertOverlay overlay;
    overlay.show_banner("small", {{320, 50}, AdvertAnchor::Bottom, "a"});
    overlay.show_banner("large", {{300, 250}, AdvertAnchor::TopLeft, "b"});
    // Reusing a name replaces the banner in its old place in the list, so "small" stays at index 0
    // with the new label and anchor.
    overlay.show_banner("small", {{320, 50}, AdvertAnchor::Top, "c"});
    ASSERT_EQ(overlay.banners().size(), 2u);
    EXPECT_EQ(overlay.banners()[0].second.label, "c");

    const CanvasFrame frame = CanvasFrame::fit({2560, 1440});
    const UiRect top = AdvertOverlay::banner_rect(overlay.banners()[0].second, frame);
    // The frame's scale is 2, so 320x50 becomes 640x100 pixels, centred across: (2560 - 640) / 2 =
    // 960.
    EXPECT_EQ(top.min, Vec2(960, 0));
    EXPECT_EQ(top.max, Vec2(1600, 100));
    const UiRect corner = AdvertOverlay::banner_rect(overlay.banners()[1].second, frame);
    EXPECT_EQ(corner.min, Vec2(0, 0));
    EXPECT_EQ(corner.max, Vec2(600, 500));
    const UiRect bottom = AdvertOverlay::banner_rect({{320, 50}, AdvertAnchor::Bottom, ""},
                                                     CanvasFrame::fit({1280, 720}));
    // At scale 1 the banner starts at (1280 - 320) / 2 = 480 and 720 - 50 = 670.
    EXPECT_EQ(bottom.min, Vec2(480, 670));

    overlay.hide_banner("small");
    ASSERT_EQ(overlay.banners().size(), 1u);
    EXPECT_EQ(overlay.banners()[0].first, "large");
}

}  // namespace
}  // namespace vandor::testing
