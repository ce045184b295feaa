#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math.hpp"
#include "platform/sdl/rich_text.hpp"

namespace vandor {

// Where a glyph's signed-distance image sits in the atlas, and its quad relative to the pen, in
// multiples of the pixel height (y downward).
struct AtlasGlyph {
    Vec2 uv_min;
    Vec2 uv_max;
    Vec2 offset;
    Vec2 size;
};

// The regular and bold faces of the game's font, with one shared atlas of signed-distance glyph
// images that stay sharp at every size. Glyphs are rendered into the atlas the first time they
// are drawn; the caller uploads the rows that changed.
class FontAtlas : public GlyphMetrics {
  public:
    static constexpr int kSize = 1024;

    // The DejaVu Sans files to use: from $VANDOR_FONT_DIR when set, else the system's font
    // folders. Null with `error` naming where it looked when the regular face is missing.
    struct Files {
        std::filesystem::path regular;
        std::filesystem::path bold;  // the regular face again when there is no bold one
    };
    static std::optional<Files> find_files(std::string& error);
    // Null with `error` set when a file cannot be read or is not a font.
    static std::unique_ptr<FontAtlas> open(const Files& files, std::string& error);

    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The glyph of `c` (a replacement when the font lacks it), or null when it has no ink or
    // the atlas has no room left for it.
    const AtlasGlyph* glyph(char32_t c, bool bold);

    float advance(char32_t c, bool bold) const override;
    float kerning(char32_t left, char32_t right, bool bold) const override;
    float ascent() const override { return ascent_; }
    float line_height() const override { return line_height_; }

    // One byte per texel, kSize x kSize.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The rows [first, last) written since the last call; empty when none.
    std::pair<int, int> take_changed_rows();

  private:
    struct Face;
    FontAtlas() = default;
    const Face& face(bool bold) const { return *faces_[bold ? 1 : 0]; }
    std::optional<AtlasGlyph> bake(char32_t c, bool bold);

    std::unique_ptr<Face> faces_[2];
    float ascent_ = 0.8f;
    float line_height_ = 1.2f;
    std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kSize * kSize, 0);
    std::unordered_map<std::uint64_t, std::optional<AtlasGlyph>> glyphs_;
    mutable std::unordered_map<std::uint64_t, float> advances_;
    mutable std::unordered_map<std::uint64_t, float> kernings_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    int changed_first_ = kSize, changed_last_ = 0;
};

}  // namespace vandor
