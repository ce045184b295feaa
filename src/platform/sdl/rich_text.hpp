#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "platform/ui.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

struct TextStyle {
    float size = 24.0f;  // canvas units
    Color color{1, 1, 1, 1};
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style.
struct TextRun {
    std::u32string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Splits UTF-8 text with the markup the scenes write into styled runs: <size=N> (canvas units),
// <color=#rrggbb>, <color=#rrggbbaa> or a colour name (white, black, red, green, blue, yellow,
// orange, grey), <b>, each closed by its </...> tag (tags nest). <i> and </i> are accepted and
// drawn upright. Anything else, including a tag that does not parse, stays in the text as written.
// Bytes that are not UTF-8 are shown as U+FFFD.
std::vector<TextRun> parse_rich_text(std::string_view text, const TextStyle& base);

// Glyph measures of a font, in multiples of the pixel height the text is drawn at.
class GlyphMetrics {
  public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(char32_t c, bool bold) const = 0;
    virtual float kerning(char32_t left, char32_t right, bool bold) const = 0;
    virtual float ascent() const = 0;       // above the baseline, positive
    virtual float line_height() const = 0;  // baseline to baseline
};

// One character placed in the window: its pen position on the baseline and its pixel height.
struct PlacedGlyph {
    char32_t c;
    Vec2 pen;
    float pixel_height;
    Color color;
    bool bold;
};

// Lays runs out in `box` (window pixels): lines break at '\n' and, between words, where a line
// would grow wider than the box; each line is aligned left, centred or right, and the block is
// centred vertically. A word wider than the box stays whole and overflows. `pixel_scale` turns
// canvas units into pixels.
std::vector<PlacedGlyph> lay_out_text(const std::vector<TextRun>& runs, const GlyphMetrics& metrics,
                                      const UiRect& box, TextAlign align, float pixel_scale);

}  // namespace vandor
