/*
 * Checks rich text from markup to placed glyphs. parse_rich_text cuts a UTF-8 string into runs of
 * one style, starting from a base style, and lay_out_text places those runs in a box as glyphs
 * with pen positions. A font with square characters keeps the expected positions simple enough to
 * work out by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sdl/rich_text.hpp"

namespace vandor::testing {
namespace {

using ::testing::ElementsAre;

const TextStyle kBase{20.0f, Color{1, 1, 1, 1}, false};

// The defaults repeat kBase, so an expected run without styling needs its text alone.
TextRun run(const char32_t* text, float size = 20.0f, Color color = {1, 1, 1, 1},
            bool bold = false) {
    return TextRun{text, TextStyle{size, color, bold}};
}

TEST(RichTextTest, TagsStyleTheirStretchAndNest) {
    EXPECT_THAT(parse_rich_text("Level <size=40>7</size> of 10", kBase),
                ElementsAre(run(U"Level "), run(U"7", 40), run(U" of 10")));
    // A tag changes its own property and inherits the others: C is small, yet still bold and
    // half-transparent red. D is back at the base style.
    EXPECT_THAT(
        parse_rich_text("<b>A<color=#ff000080>B<size=10>C</size></color></b>D", kBase),
        ElementsAre(run(U"A", 20, {1, 1, 1, 1}, true), run(U"B", 20, {1, 0, 0, 128 / 255.0f}, true),
                    run(U"C", 10, {1, 0, 0, 128 / 255.0f}, true), run(U"D")));
    // The i tag is taken out of the text but leaves the style as it was.
    EXPECT_THAT(parse_rich_text("<color=yellow>!</color><i>i</i>", kBase),
                ElementsAre(run(U"!", 20, {1, 0.92f, 0.016f, 1}), run(U"i")));
    // Closing an outer tag closes what is open inside it.
    EXPECT_THAT(parse_rich_text("<b><size=30>x</b>y", kBase),
                ElementsAre(run(U"x", 30, {1, 1, 1, 1}, true), run(U"y")));
}

TEST(RichTextTest, WhatIsNotATagStaysInTheText) {
    struct Case {
        const char* text;
        const char32_t* shown;
    } cases[] = {
        {"a < b > c", U"a < b > c"},
        {"<size=big>x", U"<size=big>x"},
        {"<size=-3>x", U"<size=-3>x"},
        {"<color=#12>x", U"<color=#12>x"},
        {"</b>x", U"</b>x"},
        {"<u>x</u>", U"<u>x</u>"},
        {"<b", U"<b"},
        {"caf\xc3\xa9 \xe2\x82\xac", U"caf\u00e9 \u20ac"},
        {"bad \xff\xc3", U"bad \ufffd\ufffd"},
    };
    // Expecting a single run also shows that a refused tag does not split the text. Each of the
    // two malformed bytes becomes one U+FFFD.
    for (const Case& c : cases)
        EXPECT_THAT(parse_rich_text(c.text, kBase), ElementsAre(run(c.shown))) << c.text;
    EXPECT_TRUE(parse_rich_text("<b></b>", kBase).empty());
}

// Every character one pixel height wide, no kerning; ascent 0.8, lines 1.25 apart.
class SquareFont : public GlyphMetrics {
  public:
    float advance(char32_t, bool) const override { return 1.0f; }
    float kerning(char32_t, char32_t, bool) const override { return 0.0f; }
    float ascent() const override { return 0.8f; }
    float line_height() const override { return 1.25f; }
};

// Exact comparison works because the baselines asked for are whole quarters of a pixel, which a
// float holds exactly.
std::u32string line_at(const std::vector<PlacedGlyph>& glyphs, float baseline) {
    std::u32string text;
    for (const PlacedGlyph& g : glyphs)
        if (g.pen.y == baseline) text += g.c;
    return text;
}

TEST(RichTextTest, LinesWrapBetweenWordsAlignAndCentreVertically) {
    const SquareFont font;
    const UiRect box{{100, 0}, {200, 100}};  // 10 characters of 10 px fit a line
    const auto runs = parse_rich_text("one two three\nfour", TextStyle{5.0f, {1, 1, 1, 1}, false});
    // Size 5 at scale 2 gives 10 px characters. "one two three" would take 130 px of the 100, so
    // it breaks after "two", and the space at the break is not placed.
    const auto glyphs = lay_out_text(runs, font, box, TextAlign::Left, 2.0f);
    // Three lines of 12.5 px centred in 100 px: the first baseline at 31.25 + 8.
    EXPECT_EQ(line_at(glyphs, 39.25f), U"one two");
    EXPECT_EQ(line_at(glyphs, 51.75f), U"three");
    EXPECT_EQ(line_at(glyphs, 64.25f), U"four");
    EXPECT_EQ(glyphs.front().pen.x, 100.0f);
    EXPECT_EQ(glyphs.front().pixel_height, 10.0f);

    // The right edge is at 200, and 200 - 70 = 130.
    const auto right = lay_out_text(runs, font, box, TextAlign::Right, 2.0f);
    EXPECT_EQ(right.front().pen.x, 130.0f) << "\"one two\" is 70 px wide";
    const auto centred =
        lay_out_text(parse_rich_text("abcd", TextStyle{5.0f}), font, box, TextAlign::Center, 2.0f);
    EXPECT_EQ(centred.front().pen.x, 130.0f);
    // Fourteen characters take 140 px, wider than the box.
    const auto overflow = lay_out_text(parse_rich_text("abcdefghijklmn", TextStyle{5.0f}), font,
                                       box, TextAlign::Left, 2.0f);
    EXPECT_EQ(overflow.back().pen.y, overflow.front().pen.y) << "a long word is not broken";
}

}  // namespace
}  // namespace vandor::testing
