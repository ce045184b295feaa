/*
 * Finds the font files, loads them through stb_truetype and fills one shared atlas with
 * signed-distance glyph images as they are asked for. find_files gives the paths that open loads
 * into the two faces; glyph then bakes each new character into pixels_ on horizontal shelves,
 * widening the range of changed rows that take_changed_rows hands out and resets. Measurements are
 * kept in multiples of the pixel height, so one image and one set of metrics serve every text
 * size.
 */
#include "platform/sdl/font_atlas.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <stb_truetype.h>

namespace vandor {

namespace {

// Glyph images are rendered for this pixel height; signed distances reach kPadding pixels out.
constexpr float kBaseHeight = 32.0f;
constexpr int kPadding = 4;
// The stored value on the outline; with kPadding 4 each pixel outward takes off 128 / 4 = 32, so
// one pixel outside reads 96 and four reach 0.
constexpr unsigned char kOnEdge = 128;
constexpr char32_t kMissing = U'?';

std::uint64_t key(char32_t c, bool bold) {
    return (static_cast<std::uint64_t>(c) << 1) | (bold ? 1u : 0u);
}

// Code points need at most 21 bits, so `b` shifted by one stays below bit 33, where `a` begins,
// and no two pairs share a key.
std::uint64_t pair_key(char32_t a, char32_t b, bool bold) {
    return (static_cast<std::uint64_t>(a) << 33) | (static_cast<std::uint64_t>(b) << 1) |
           (bold ? 1u : 0u);
}

}  // namespace

struct FontAtlas::Face {
    std::vector<unsigned char> data;
    // Keeps a pointer into `data`, so those bytes must stay in place for as long as the face is
    // used.
    stbtt_fontinfo info{};
    float unit_scale = 0;  // font units to multiples of the pixel height

    int glyph_index(char32_t c) const {
        const int g = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        return g ? g : stbtt_FindGlyphIndex(&info, static_cast<int>(kMissing));
    }
};

std::optional<FontAtlas::Files> FontAtlas::find_files(std::string& error) {
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("VANDOR_FONT_DIR"); dir && *dir)
        folders.emplace_back(dir);
    else
        folders = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                   "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    std::string searched;
    for (const auto& folder : folders) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / "DejaVuSans.ttf", ec)) {
            Files files{folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf"};
            if (!std::filesystem::is_regular_file(files.bold, ec)) files.bold = files.regular;
            return files;
        }
        searched += (searched.empty() ? "" : ", ") + folder.string();
    }
    error = "the font DejaVuSans.ttf was not found (looked in " + searched +
            "); install the Debian package fonts-dejavu-core or set VANDOR_FONT_DIR to a folder "
            "that holds it";
    return std::nullopt;
}

std::unique_ptr<FontAtlas> FontAtlas::open(const Files& files, std::string& error) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    for (int i = 0; i < 2; ++i) {
        const auto& path = i == 0 ? files.regular : files.bold;
        auto face = std::make_unique<Face>();
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        face->data.resize(in ? static_cast<std::size_t>(in.tellg()) : 0);
        in.seekg(0);
        in.read(reinterpret_cast<char*>(face->data.data()),
                static_cast<std::streamsize>(face->data.size()));
        // A failed open or a short read leaves no data, so both end in the error below.
        if (!in) face->data.clear();
        const int offset =
            face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            error = "the font file " + path.string() + " cannot be read as a TrueType font";
            return nullptr;
        }
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
        // descent is negative below the baseline: ascent 1900 and descent -500 make 2400 units one
        // pixel height, the same measure stbtt_ScaleForPixelHeight uses in bake.
        face->unit_scale = 1.0f / static_cast<float>(std::max(1, ascent - descent));
        if (i == 0) {
            atlas->ascent_ = static_cast<float>(ascent) * face->unit_scale;
            atlas->line_height_ = static_cast<float>(ascent - descent + gap) * face->unit_scale;
        }
        atlas->faces_[i] = std::move(face);
    }
    return atlas;
}

// Defined here because destroying faces_ needs the complete Face, which the header only declares.
FontAtlas::~FontAtlas() = default;

float FontAtlas::advance(char32_t c, bool bold) const {
    const auto [it, added] = advances_.try_emplace(key(c, bold), 0.0f);
    if (added) {
        const Face& f = face(bold);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&f.info, f.glyph_index(c), &advance, &bearing);
        it->second = static_cast<float>(advance) * f.unit_scale;
    }
    return it->second;
}

float FontAtlas::kerning(char32_t left, char32_t right, bool bold) const {
    const auto [it, added] = kernings_.try_emplace(pair_key(left, right, bold), 0.0f);
    if (added) {
        const Face& f = face(bold);
        it->second = static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, f.glyph_index(left),
                                                                  f.glyph_index(right))) *
                     f.unit_scale;
    }
    return it->second;
}

const AtlasGlyph* FontAtlas::glyph(char32_t c, bool bold) {
    // The lookup comes first because the emplace below runs bake before it can tell that the key
    // exists. Empty results are stored too, so a glyph without ink or room is not tried again;
    // returned pointers survive later insertions, as unordered_map does not move its elements.
    const auto found = glyphs_.find(key(c, bold));
    if (found != glyphs_.end()) return found->second ? &*found->second : nullptr;
    const auto [it, added] = glyphs_.emplace(key(c, bold), bake(c, bold));
    return it->second ? &*it->second : nullptr;
}

std::optional<AtlasGlyph> FontAtlas::bake(char32_t c, bool bold) {
    const Face& f = face(bold);
    const float scale = stbtt_ScaleForPixelHeight(&f.info, kBaseHeight);
    int w = 0, h = 0, x_offset = 0, y_offset = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&f.info, scale, f.glyph_index(c), kPadding, kOnEdge,
                          static_cast<float>(kOnEdge) / kPadding, &w, &h, &x_offset, &y_offset);
    if (!sdf) return std::nullopt;  // no ink, such as a space
    // Starts a new shelf when the glyph and its one-texel gap do not fit: at shelf_x_ 1000 a width
    // of 30 needs 1031 of 1024.
    if (shelf_x_ + w + 1 > kSize) {
        shelf_x_ = 0;
        shelf_y_ += shelf_height_ + 1;
        shelf_height_ = 0;
    }
    if (shelf_y_ + h > kSize) {
        stbtt_FreeSDF(sdf, nullptr);
        return std::nullopt;
    }
    for (int row = 0; row < h; ++row)
        std::copy_n(sdf + row * w, w, pixels_.begin() + (shelf_y_ + row) * kSize + shelf_x_);
    stbtt_FreeSDF(sdf, nullptr);
    changed_first_ = std::min(changed_first_, shelf_y_);
    changed_last_ = std::max(changed_last_, shelf_y_ + h);

    const float texel = 1.0f / kSize;
    AtlasGlyph g;
    g.uv_min = Vec2(static_cast<float>(shelf_x_), static_cast<float>(shelf_y_)) * texel;
    g.uv_max = Vec2(static_cast<float>(shelf_x_ + w), static_cast<float>(shelf_y_ + h)) * texel;
    // The offset and size from stb_truetype include the padding, so the quad reaches 4 / 32 =
    // 0.125 of the pixel height past the glyph's box on each side.
    g.offset = Vec2(static_cast<float>(x_offset), static_cast<float>(y_offset)) / kBaseHeight;
    g.size = Vec2(static_cast<float>(w), static_cast<float>(h)) / kBaseHeight;
    shelf_x_ += w + 1;
    shelf_height_ = std::max(shelf_height_, h);
    return g;
}

std::pair<int, int> FontAtlas::take_changed_rows() {
    if (changed_first_ >= changed_last_) return {0, 0};
    const std::pair<int, int> rows{changed_first_, changed_last_};
    // An inverted range stands for no rows, and the min and max in bake grow it correctly from
    // there.
    changed_first_ = kSize;
    changed_last_ = 0;
    return rows;
}

}  // namespace vandor
