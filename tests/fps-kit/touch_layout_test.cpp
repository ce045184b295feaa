/*
 * Builds the touch button layout for several screens and checks that buttons are big enough for a
 * thumb, apart from one another and clear of the HUD. Sizes are compared in millimetres through
 * the same density conversion the layout offers, whose fallback has its own test.
 */
#include "fps-kit/touch_layout.hpp"

#include <gtest/gtest.h>

namespace vandor {
namespace {

// One display: its size in pixels, the density it reports, and the strip in pixels at the bottom
// that buttons must leave free.
struct Screen {
    const char* name;
    Vec2 pixels;
    float dpi;
    float clearance;
};

// Phones, a tablet, a desktop touch screen, and displays that report no density or a wrong one.
const Screen kScreens[] = {
    {"phone 2:1", {1440, 720}, 400, 0},     {"phone 19.5:9", {2340, 1080}, 420, 300},
    {"tablet 16:10", {1280, 800}, 213, 0},  {"desktop", {1920, 1080}, 96, 215},
    {"unknown density", {1280, 720}, 0, 0}, {"impossible density", {1280, 720}, 5000, 215},
};

TEST(TouchLayout, ButtonsStayNineMillimetresOnTheRightClearOfTheHud) {
    for (const Screen& s : kScreens) {
        const TouchLayout layout(s.pixels, s.dpi, s.clearance);
        const float mm = TouchLayout::pixels_per_millimetre(s.dpi);
        for (int a = 0; a < kTouchButtonCount; ++a) {
            const TouchCircle& c = layout.button(static_cast<TouchButton>(a));
            EXPECT_GE(2.0f * c.radius / mm, 9.0f) << s.name;
            EXPECT_GE(c.center.x - c.radius, s.pixels.x / 2.0f - 1e-3f) << s.name;
            EXPECT_LE(c.center.x + c.radius, s.pixels.x) << s.name;
            // y grows downwards. On the 1080 pixel desktop with a clearance of 215, a button must
            // end at 865 or above.
            EXPECT_LE(c.center.y + c.radius, s.pixels.y - s.clearance) << s.name;
            EXPECT_GE(c.center.y - c.radius, 0.0f) << s.name;
            EXPECT_EQ(layout.button_at(c.center), static_cast<TouchButton>(a)) << s.name;
            // Starting at a + 1 visits a pair once and never compares a button with itself.
            for (int b = a + 1; b < kTouchButtonCount; ++b) {
                const TouchCircle& d = layout.button(static_cast<TouchButton>(b));
                // Not even a thumb's slack of each reaches the other.
                EXPECT_GT(glm::length(c.center - d.center),
                          (c.radius + d.radius) * TouchLayout::kSlack)
                    << s.name << " buttons " << a << " and " << b;
            }
        }
        // A point in the left half, level with the middle of the screen, must belong to no button.
        EXPECT_FALSE(layout.button_at(s.pixels * Vec2(0.25f, 0.5f))) << s.name;
    }
}

TEST(TouchLayout, AnUnknownOrImpossibleDensityFallsBackToAPhones) {
    EXPECT_FLOAT_EQ(TouchLayout::pixels_per_millimetre(0.0f), TouchLayout::kFallbackDpi / 25.4f);
    EXPECT_FLOAT_EQ(TouchLayout::pixels_per_millimetre(5000.0f), TouchLayout::kFallbackDpi / 25.4f);
    // A plausible density is used as reported: 254 dots per inch over 25.4 mm is 10 pixels per
    // millimetre.
    EXPECT_FLOAT_EQ(TouchLayout::pixels_per_millimetre(254.0f), 10.0f);
}

}  // namespace
}  // namespace vandor
