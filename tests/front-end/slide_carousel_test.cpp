/*
 * Covers the slide strip from its arithmetic up to a running menu. The first tests call
 * SlideCarousel's static functions directly, for the step between slides and for the one centred
 * slide. The later ones build a SliderMenu with strip() and read back its layout, its scrollbar
 * and the level it opens, with strips of no slide, one slide and four. The menus write to a
 * scrollbar held by the fixture and to static fields of Levels_Selection, so the fixture prepares
 * both before a strip is enabled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "front-end/levels_selection.hpp"
#include "front-end/slider_menu.hpp"
#include "front_end_fixture.hpp"
#include "platform/prefs.hpp"

namespace vandor::testing {
namespace {

struct BandCase {
    std::size_t slides;
    float value;
    std::size_t centred;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case with it
// instead of as raw bytes.
void PrintTo(const BandCase& c, std::ostream* out) {
    *out << c.slides << " slides at " << c.value;
}

class CarouselBands : public ::testing::TestWithParam<BandCase> {};

// Exactly one slide is centred for any value; a value on a band boundary is the lower slide's.
TEST_P(CarouselBands, OneSlideIsCentredForEachValue) {
    const BandCase c = GetParam();
    for (std::size_t i = 0; i < c.slides; ++i)
        EXPECT_EQ(SlideCarousel::centred(i, c.slides, c.value), i == c.centred)
            << "slide " << i << " of " << c.slides << " at " << c.value;
}

// Slides sit 1 / (slides - 1) apart and the bands meet halfway between them. Five slides sit at 0,
// 0.25, 0.5, 0.75 and 1, so the boundaries are 0.125, 0.375, 0.625 and 0.875. These are exact as
// floats, so the cases really test equality; the ones 0.0001 higher belong to the next slide.
INSTANTIATE_TEST_SUITE_P(TwoAndFiveSlides, CarouselBands,
                         ::testing::Values(BandCase{2, 0.0f, 0}, BandCase{2, 0.5f, 0},
                                           BandCase{2, 0.5001f, 1}, BandCase{2, 1.0f, 1},
                                           BandCase{5, 0.0f, 0}, BandCase{5, 0.125f, 0},
                                           BandCase{5, 0.1251f, 1}, BandCase{5, 0.375f, 1},
                                           BandCase{5, 0.3751f, 2}, BandCase{5, 0.625f, 2},
                                           BandCase{5, 0.6251f, 3}, BandCase{5, 0.875f, 3},
                                           BandCase{5, 0.8751f, 4}, BandCase{5, 1.0f, 4},
                                           BandCase{1, 0.0f, 0}, BandCase{1, 0.7f, 0}));

TEST(CarouselSteps, NeighboursAreAStepApartAndFewerThanTwoSlidesHaveNone) {
    EXPECT_FLOAT_EQ(SlideCarousel::scroll_steps(2), 1.0f);
    EXPECT_FLOAT_EQ(SlideCarousel::scroll_steps(5), 0.25f);
    EXPECT_FLOAT_EQ(SlideCarousel::scroll_steps(10), 1.0f / 9.0f);
    // One slide would make 1 / (slides - 1) a division by zero, so a step of 0 is expected.
    EXPECT_FLOAT_EQ(SlideCarousel::scroll_steps(1), 0.0f);
    EXPECT_FLOAT_EQ(SlideCarousel::scroll_steps(0), 0.0f);
    EXPECT_FALSE(SlideCarousel::centred(0, 0, 0.0f));
}

class CarouselTest : public FrontEndTest {
  protected:
    CarouselTest() {
        Levels_Selection& selection = dormant<Levels_Selection>("Selection");
        for (int i = 0; i < 4; ++i) {
            GameObject& entry = engine->create_object("Entry" + std::to_string(i));
            engine->create_object("Highlight", &entry).set_active(false);
            selection.levelsMission1.push_back(&entry);
        }
        // The instance is static and the selection is never activated here, so each test points it
        // at its own object by hand.
        Levels_Selection::instance = &selection;
        bar = &engine->create_object("Bar");
        bar->add_scrollbar();
    }

    // A strip of `slides` slides, each with a rect and a button, enabled at once.
    SliderMenu& strip(const std::string& name, int slides) {
        SliderMenu& menu = dormant<SliderMenu>(name);
        GameObject& content = engine->create_object("Content", &menu.game_object());
        content.add_rect();
        menu.ScrollContent = RectRef(&content);
        menu.HorizontalScrollBar = ScrollbarRef(bar);
        menu.Element_Width = 200.0f;
        menu.Element_Scale = 1.2f;
        menu.Transition_In = 1.0f;
        menu.Transition_Out = 1.0f;
        for (int i = 0; i < slides; ++i) {
            GameObject& slide = engine->create_object("Slide" + std::to_string(i), &content);
            slide.add_rect();
            slide.add_button();
            menu.LevelThumbnails.push_back(&slide);
        }
        // Activation comes last because the menu lays itself out as soon as it is enabled: the car
        // selection test reads the sizes without running a frame.
        menu.game_object().set_active(true);
        return menu;
    }

    GameObject* bar;
};

TEST_F(CarouselTest, TheCarSelectionArrangementLaysOutSlidesAndContent) {
    // The object's name selects this arrangement, which overrides the width of 200 and the scale
    // of 1.2 set by strip(). With slides 210 wide, the x positions are 315, 525, 735 and 945, and
    // the content is six widths long, 1260.
    SliderMenu& cars = strip(SlideCarousel::kCarSelectionName, 4);
    EXPECT_EQ(cars.ScrollContent->size, Vec2(1260.0f, 300.0f));
    for (int i = 0; i < 4; ++i) {
        GameObject& slide = *cars.LevelThumbnails[i];
        EXPECT_EQ(slide.rect()->size, Vec2(210.0f, 300.0f));
        EXPECT_EQ(slide.rect()->position, Vec2(315.0f + 210.0f * i, 0.0f));
        EXPECT_FLOAT_EQ(slide.transform().local_position().z, 10.0f);
    }
    EXPECT_FLOAT_EQ(cars.Element_Scale, 1.3f);
    EXPECT_FALSE(cars.IsLevelPanel);
}

TEST_F(CarouselTest, ALoneSlideIsCentredAndNothingTurnsIntoNaN) {
    // A stored count of 3 points past the only slide, so the opened level must still be 0.
    prefs->set_int("Tank1", 3);
    SliderMenu& one = strip("One", 1);
    one.NextButton();
    one.PreviousButton();
    frames(2);
    EXPECT_FLOAT_EQ(one.k, 0.0f);
    EXPECT_FLOAT_EQ(bar->scrollbar()->value(), 0.0f);
    EXPECT_FLOAT_EQ(one.LevelThumbnails[0]->transform().local_scale().x, 1.2f);
    EXPECT_TRUE(one.LevelThumbnails[0]->button()->interactable);
    EXPECT_EQ(Levels_Selection::levelOpenMission1, 0);
    EXPECT_TRUE(one.IsLevelPanel);
}

TEST_F(CarouselTest, AnEmptyStripDoesNothing) {
    SliderMenu& none = strip("None", 0);
    frames(2);
    EXPECT_FLOAT_EQ(none.n, -1.0f);
    EXPECT_FLOAT_EQ(none.ScrollSteps, 0.0f);
    EXPECT_FALSE(std::isnan(bar->scrollbar()->value()));
}

TEST_F(CarouselTest, AStoredCountBeyondTheStripStepsToTheLastSlideOnly) {
    // The count is held to the four slides, so the opened level is index 3, the last valid one.
    prefs->set_int("Tank1", 2'000'000'000);
    SliderMenu& four = strip("Four", 4);
    EXPECT_FLOAT_EQ(four.k, 1.0f);
    EXPECT_EQ(Levels_Selection::levelOpenMission1, 3);
}

}  // namespace
}  // namespace vandor::testing
