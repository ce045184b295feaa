/*
 * Checks the arithmetic that turns canvas units into window pixels, from the scale of a whole
 * canvas down to the handle of a scrollbar. Scenes are written with y growing up from the bottom,
 * while the resulting rects have y growing down from the top, so most expected values include that
 * flip. The fixture's launch_scene() lays the scene out for 1280x720, where one unit is one pixel.
 * Draw order is then used to decide which element a point hits.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui_control_geometry.hpp"
#include "ui_scene_fixture.hpp"

namespace vandor::testing {
namespace {

// Compares edge by edge with a thousandth of a pixel to spare, since scaling and anchoring leave
// rounding errors.
void expect_rect(const UiRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(CanvasFrameTest, ScalesTheReferenceToTheWindow) {
    struct Case {
        Vec2 window;
        // 0 follows the width, 1 the height, and values between blend the two. No value means the
        // smaller of the two scales is taken.
        std::optional<float> match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 1440}, 0.5f, 2.0f},
        {{1280, 1440}, 0.0f, 1.0f},  // width matched
        {{1280, 1440}, 1.0f, 2.0f},  // height matched
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
        // Kept whole in view: the tighter direction sets the scale.
        {{2560, 1440}, std::nullopt, 2.0f},
        {{2340, 1080}, std::nullopt, 1.5f},
        {{1280, 800}, std::nullopt, 1.0f},
        {{640, 720}, std::nullopt, 0.5f},
    };
    for (const Case& c : cases) {
        // The cases follow from a reference of 1280x720. At 1280x1440 the width asks for 1 and the
        // height for 2, and an even blend is their geometric mean, √2. At 2340x1080 without a
        // match, the smaller of 1.83 and 1.5 wins.
        EXPECT_NEAR(CanvasFrame::fit(c.window, CanvasFrame::kReference, c.match).scale, c.scale,
                    1e-4f)
            << c.window.x << "x" << c.window.y << " match " << c.match.value_or(-1.0f);
    }
    const CanvasFrame wide = CanvasFrame::fit({2560, 720}, CanvasFrame::kReference, 1.0f);
    EXPECT_EQ(wide.size_in_units(), Vec2(2560, 720)) << "a wider window shows more canvas";
    // A phone's 2:1 shows more across and a tablet's 16:10 more up, never less of either.
    EXPECT_EQ(CanvasFrame::fit({1440, 720}).size_in_units(), Vec2(1440, 720));
    EXPECT_EQ(CanvasFrame::fit({1280, 800}).size_in_units(), Vec2(1280, 800));
    // Scale 1.5 here, so 2340 / 1.5 = 1560 units across and 1080 / 1.5 = 720 up.
    EXPECT_EQ(CanvasFrame::fit({2340, 1080}).size_in_units(), Vec2(1560, 720));
}

TEST_F(UiSceneTest, AnchorsPivotSizeAndScalePlaceRects) {
    launch_scene(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "TopLeft", "rect": {"anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1],
                                     "size": [200, 100], "position": [10, -20]}, "image": {}},
        {"name": "Stretch", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 0.5],
                                     "size": [-40, 0], "position": [0, 0]},
         "children": [{"name": "Centre", "rect": {"size": [100, 50]}, "text": {"text": "x"}}]},
        {"name": "Big", "transform": {"scale": [2, 2, 1]}, "rect": {"size": [100, 100]},
         "children": [{"name": "Corner", "rect": {"anchor_min": [1, 1], "anchor_max": [1, 1],
                                                  "pivot": [1, 1], "size": [10, 10]}}]},
        {"name": "Hidden", "active": false, "rect": {}, "image": {}}]}]})");

    // Anchor and pivot are both the top left corner, so position (10, -20) means 10 pixels in and
    // 20 down from it.
    expect_rect(rect_of("UI/TopLeft"), {10, 20}, {210, 120});
    // Stretched over the lower half, 20 units in from each side.
    expect_rect(rect_of("UI/Stretch"), {20, 360}, {1260, 720});
    // Without anchors given, a rect is centred in its parent. The parent's centre is (640, 540),
    // so 100x50 reaches 50 and 25 to each side.
    expect_rect(rect_of("UI/Stretch/Centre"), {590, 515}, {690, 565});
    // Scaled about its centre, and its child with it.
    expect_rect(rect_of("UI/Big"), {540, 260}, {740, 460});
    // The 10x10 child doubles to 20x20 with its parent and stays pinned to the parent's top right
    // corner, (740, 260).
    expect_rect(rect_of("UI/Big/Corner"), {720, 260}, {740, 280});
    // The canvas scale of 1 times the parent's transform scale of 2.
    EXPECT_EQ(layout.find(object("UI/Big/Corner"))->pixel_scale, Vec2(2, 2));
    // An inactive object has no element at all, so callers of find() have to handle null.
    EXPECT_EQ(layout.find(object("UI/Hidden")), nullptr);

    // The same layout in a window twice the size is twice as large.
    layout.build(*engine, kWindow * 2.0f);
    expect_rect(rect_of("UI/TopLeft"), {20, 40}, {420, 240});
}

TEST_F(UiSceneTest, CanvasesDrawBySortOrderAndHitsFindTheTopmost) {
    launch_scene(R"({"objects": [
        {"name": "Front", "components": [{"type": "Canvas", "sort_order": 5}], "children": [
            {"name": "Dialog", "rect": {"size": [400, 400]}, "image": {}},
            {"name": "Frame", "rect": {"size": [1000, 600]}}]},
        {"name": "Back", "components": [{"type": "Canvas"}], "children": [
            {"name": "Hud", "rect": {"size": [1280, 720]}, "image": {}}]},
        {"name": "Off", "components": [{"type": "Canvas", "enabled": false}], "children": [
            {"name": "Ghost", "rect": {}, "image": {}}]}]})");

    // Front comes first in the scene but has the higher sort order, so it draws later. A larger
    // index is nearer the viewer.
    EXPECT_LT(layout.draw_index(object("Back/Hud")), layout.draw_index(object("Front/Dialog")));
    EXPECT_EQ(layout.draw_index(object("Off/Ghost")), -1) << "a disabled canvas draws nothing";
    // Frame also covers this point and comes after Dialog, so it would win if plain rects could be
    // hit.
    EXPECT_EQ(layout.hit({640, 360})->object, &object("Front/Dialog"))
        << "a plain rect without image or control does not catch the pointer";
    // This point lies left of Dialog, whose left edge is at 440, so the hit falls through to the
    // canvas behind.
    EXPECT_EQ(layout.hit({100, 100})->object, &object("Back/Hud"));
}

TEST(UiControlGeometryTest, SliderAndScrollbarPartsFollowTheirValues) {
    const UiRect across{{100, 0}, {300, 20}};
    // Taller than wide, which makes a control laid out in it vertical.
    const UiRect upright{{0, 100}, {20, 300}};
    UiSlider slider;
    slider.min_value = 10;
    slider.max_value = 20;
    slider.set_value(15);
    EXPECT_FLOAT_EQ(slider_fraction(slider), 0.5f);
    // (150 - 100) / 200 is a quarter of the track, and a quarter of the range 10 to 20 is 2.5
    // above the minimum.
    EXPECT_FLOAT_EQ(slider_value_at(slider, across, {150, 10}), 12.5f);
    EXPECT_FLOAT_EQ(slider_value_at(slider, across, {900, 10}), 20.0f) << "held to the track";
    // Measured from the bottom edge: (300 - 150) / 200 = 0.75, giving 17.5.
    EXPECT_FLOAT_EQ(slider_value_at(slider, upright, {10, 150}), 17.5f) << "vertical grows up";

    UiScrollbar bar;
    // The handle is a quarter of the 200 pixel track, 50 pixels, which leaves 150 for it to
    // travel. At value 1 it therefore covers 250 to 300.
    bar.size = 0.25f;
    bar.set_value(1.0f);
    const UiRect handle = scrollbar_handle(bar, across);
    EXPECT_FLOAT_EQ(handle.min.x, 250.0f);
    EXPECT_FLOAT_EQ(handle.max.x, 300.0f);
    // Grabbed by its middle, the handle follows the pointer.
    EXPECT_FLOAT_EQ(scrollbar_value_at(bar, across, {175, 10}, 0.5f), 1.0f / 3.0f);
    // The grab is where in the handle the pointer took hold: (260 - 250) / 50 = 0.2. Passed back
    // as the last argument above, it sets the handle's start: with 0.5 and a pointer at 175 that
    // is 175 - 25 = 150, so 50 of the 150 pixels of travel, or 1/3.
    EXPECT_FLOAT_EQ(scrollbar_grab_at(bar, across, {260, 10}), 0.2f);
    bar.set_value(0.0f);
    // The opposite of a vertical slider, whose minimum lies at the bottom.
    EXPECT_FLOAT_EQ(scrollbar_handle(bar, upright).min.y, 100.0f) << "vertical starts at the top";
}

}  // namespace
}  // namespace vandor::testing
