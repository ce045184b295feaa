/*
 * Turns marked-up UTF-8 into styled runs and runs into placed glyphs. parse_rich_text walks the
 * text once with a current style and a stack of open tags, and starts a new run where a tag
 * changes the style. lay_out_text flattens the runs to one item a character, has break_lines split
 * them into lines with a width and a largest size, then walks each line to set the pen positions.
 * Both walks add up the same advances and kerning, which alignment depends on.
 */
#include "platform/sdl/rich_text.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vandor {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes give U+FFFD, one at a time.
char32_t decode(std::string_view s, std::size_t& i) {
    // Unsigned, so that bytes from 0x80 up do not turn negative in the shifts and comparisons
    // below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    // The high bits of the first byte tell how many bytes follow: 110 one, 1110 two, 11110 three.
    // A stray continuation byte (10) matches none of them and counts as malformed.
    const int extra = lead < 0x80         ? 0
                      : (lead >> 5) == 6  ? 1
                      : (lead >> 4) == 14 ? 2
                      : (lead >> 3) == 30 ? 3
                                          : -1;
    if (extra == 0) {
        ++i;
        return lead;
    }
    // The last byte of the sequence sits at i + extra, so a sequence cut off by the end of the
    // text is refused before anything past the end is read.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    // The mask keeps the payload bits of the first byte: 5, 4 or 3 of them. For E2 82 AC it leaves
    // 2; the loop then makes 0x82 and 0x20AC, the euro sign.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next >> 6) != 2) {
            // Only the first byte is skipped, so a good character right after a broken sequence is
            // still decoded.
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::optional<Color> parse_color(std::string_view v) {
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& [name, color] : kNames)
        if (v == name) return color;
    // The lengths count the '#'. Testing them first also keeps v[0] from being read in an empty
    // value.
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so the end is checked too:
    // "#12345g" is refused.
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    // Without an alpha the colour is opaque: ff8000 becomes ff8000ff, and both forms unpack alike.
    if (v.size() == 7) value = (value << 8) | 0xFF;
    return Color{((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f,
                 ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f};
}

std::optional<float> parse_size(std::string_view v) {
    float size = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value must be a number, so "24px" is refused, as are zero, negative sizes and
    // those above 1000.
    if (ec != std::errc() || end != v.data() + v.size() || size <= 0 || size > 1000)
        return std::nullopt;
    return size;
}

// `name` points into the text being parsed, so it must not outlive that text; `before` is the
// style that the closing tag brings back.
struct OpenTag {
    std::string_view name;
    TextStyle before;
};

struct Item {
    char32_t c;
    TextStyle style;
};

struct Line {
    std::vector<Item> items;
    float width = 0;
    float max_size = 0;  // largest pixel height on the line
};

// Turns the font's relative measures into pixels: at size 24 and scale 2 a glyph is 48 pixels
// high, and an advance of 0.5 moves the pen 24.
class Measure {
  public:
    Measure(const GlyphMetrics& m, float pixel_scale) : m_(m), scale_(pixel_scale) {}
    float px(const Item& item) const { return item.style.size * scale_; }
    // Advance of `item` following `previous` (kerning applies within one face).
    float step(const Item* previous, const Item& item) const {
        float w = m_.advance(item.c, item.style.bold) * px(item);
        if (previous && previous->style.bold == item.style.bold)
            w += m_.kerning(previous->c, item.c, item.style.bold) * px(item);
        return w;
    }
    // `before` is the item ahead of `from`, or null at the start of a line, so that the kerning
    // where a word joins the line is counted too.
    float width(const std::vector<Item>& items, std::size_t from, std::size_t to,
                const Item* before) const {
        float w = 0;
        for (std::size_t i = from; i < to; ++i) {
            w += step(before, items[i]);
            before = &items[i];
        }
        return w;
    }

  private:
    const GlyphMetrics& m_;
    float scale_;
};

std::vector<Line> break_lines(const std::vector<Item>& items, const Measure& measure,
                              float max_width, float base_px) {
    std::vector<Line> lines(1);
    const auto finish_line = [&] { lines.emplace_back(); };
    std::size_t i = 0;
    while (i < items.size()) {
        if (items[i].c == U'\n') {
            // A blank line has no glyph to give it a height, so it takes the base size; left at 0
            // it would take up no room.
            if (lines.back().max_size == 0) lines.back().max_size = base_px;
            finish_line();
            ++i;
            continue;
        }
        // A word and the spaces before it go on together.
        std::size_t word_start = i;
        while (word_start < items.size() && items[word_start].c == U' ') ++word_start;
        std::size_t word_end = word_start;
        while (word_end < items.size() && items[word_end].c != U' ' && items[word_end].c != U'\n')
            ++word_end;
        // `line` and `last` point into `lines`, which finish_line may reallocate, so neither may
        // be used after it is called.
        Line& line = lines.back();
        const Item* last = line.items.empty() ? nullptr : &line.items.back();
        const float with_spaces = measure.width(items, i, word_end, last);
        // An empty line takes its first word however wide, which also keeps the loop moving: after
        // a break the same word meets an empty line. With a limit of 100, a line of 80 and a word
        // of 30 break; trailing spaces alone do not.
        if (!line.items.empty() && word_end > word_start && line.width + with_spaces > max_width) {
            finish_line();
            i = word_start;  // spaces at a break are dropped
            continue;
        }
        for (std::size_t k = i; k < word_end; ++k) {
            line.items.push_back(items[k]);
            line.max_size = std::max(line.max_size, measure.px(items[k]));
        }
        line.width += with_spaces;
        i = word_end;
    }
    return lines;
}

}  // namespace

std::vector<TextRun> parse_rich_text(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    TextStyle style = base;
    std::u32string pending;
    // Has to run before `style` changes, as the characters gathered so far belong to the old one.
    // No empty runs are made.
    const auto flush = [&] {
        if (!pending.empty()) runs.push_back({std::move(pending), style});
        pending.clear();
    };
    const auto apply_tag = [&](std::string_view tag) {
        if (tag.starts_with('/')) {
            const std::string_view name = tag.substr(1);
            // Searched from the innermost tag outward. Closing an outer tag also closes those
            // opened inside it: after <b><size=30>x</b> the size is back as well, and a later
            // </size> stays as text.
            const auto it = std::find_if(open.rbegin(), open.rend(),
                                         [&](const OpenTag& t) { return t.name == name; });
            if (it == open.rend()) return false;
            flush();
            style = it->before;
            // The base of a reverse iterator lies one element past it, so the next one's base is
            // the matched tag itself.
            open.erase(std::next(it).base(), open.end());
            return true;
        }
        const auto eq = tag.find('=');
        const std::string_view name = tag.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? "" : tag.substr(eq + 1);
        TextStyle next = style;
        if (name == "size" && parse_size(value))
            next.size = *parse_size(value);
        else if (name == "color" && parse_color(value))
            next.color = *parse_color(value);
        else if ((name == "b" || name == "i") && eq == std::string_view::npos)
            next.bold = next.bold || name == "b";
        else
            return false;
        flush();
        open.push_back({name, style});
        style = next;
        return true;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto close = text.find('>', i);
            // When a tag is refused only its '<' is taken as text and reading goes on right after
            // it. In "a < b <b>c" the first try sees " b <b" and fails, yet the real <b> is still
            // found.
            if (close != std::string_view::npos && apply_tag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        pending.push_back(decode(text, i));
    }
    flush();
    return runs;
}

std::vector<PlacedGlyph> lay_out_text(const std::vector<TextRun>& runs, const GlyphMetrics& metrics,
                                      const UiRect& box, TextAlign align, float pixel_scale) {
    std::vector<Item> items;
    for (const TextRun& run : runs)
        for (const char32_t c : run.text) items.push_back({c, run.style});
    std::vector<PlacedGlyph> placed;
    if (items.empty()) return placed;
    const Measure measure(metrics, pixel_scale);
    const float base_px = runs.front().style.size * pixel_scale;
    std::vector<Line> lines = break_lines(items, measure, box.size().x, base_px);
    // A newline at the very end opens a line with neither glyphs nor height, which is dropped.
    if (lines.back().items.empty() && lines.size() > 1) lines.pop_back();

    float total = 0;
    for (const Line& line : lines) total += metrics.line_height() * line.max_size;
    // The block is centred, so one taller than the box sticks out equally above and below: 60 high
    // around y = 100, it starts at 70.
    float top = box.center().y - total * 0.5f;
    for (const Line& line : lines) {
        // The largest size on the line sets the baseline, and smaller text beside it stands on the
        // same one.
        const float baseline = top + metrics.ascent() * line.max_size;
        float x = align == TextAlign::Left    ? box.min.x
                  : align == TextAlign::Right ? box.max.x - line.width
                                              : box.center().x - line.width * 0.5f;
        const Item* previous = nullptr;
        for (const Item& item : line.items) {
            // The same rule as Measure::step. If the two differed, line.width would be wrong and
            // right-aligned or centred lines would be off.
            if (previous && previous->style.bold == item.style.bold)
                x += metrics.kerning(previous->c, item.c, item.style.bold) * measure.px(item);
            placed.push_back(
                {item.c, Vec2(x, baseline), measure.px(item), item.style.color, item.style.bold});
            x += metrics.advance(item.c, item.style.bold) * measure.px(item);
            previous = &item;
        }
        top += metrics.line_height() * line.max_size;
    }
    return placed;
}

}  // namespace vandor
