/*
 * Works out which rectangle of the UI must be redrawn by comparing two frames as lists of hashed
 * primitives. drawn_pieces turns a batch into such a list, and changed_area runs common_part once
 * in each direction, both calls growing the same area, so a piece that moved marks its old and its
 * new place.
 */
#include "platform/sdl/frame_damage.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/sdl/frame_hash.hpp"
#include "platform/sdl/ui_batch.hpp"

namespace vandor {

std::vector<DrawnPiece> drawn_pieces(const UiBatch& batch) {
    std::vector<DrawnPiece> pieces;
    for (const UiRun& run : batch.runs()) {
        for (const UiPrimitive& p : run.primitives) {
            FrameHash hash;
            hash.add(run.text);
            hash.add(run.vertices.data() + p.first, p.count * sizeof(UiVertex));
            pieces.push_back({p.rect, hash.value()});
        }
    }
    return pieces;
}

namespace {

std::uint64_t key(const DrawnPiece& piece) {
    FrameHash hash;
    hash.add(piece.digest);
    hash.add(piece.rect);
    return hash.value();
}

// The pieces of `pieces` that `other` draws too (as many times as it does), in order; the rest
// grow `area`.
std::vector<std::uint64_t> common_part(const std::vector<DrawnPiece>& pieces,
                                       const std::vector<DrawnPiece>& other,
                                       std::optional<UiRect>& area) {
    // Counts matter because equal pieces can repeat: with A, A, B against A, B the second A finds
    // its count used up and grows the area.
    std::unordered_map<std::uint64_t, int> available;
    for (const DrawnPiece& p : other) ++available[key(p)];
    std::vector<std::uint64_t> common;
    for (const DrawnPiece& p : pieces) {
        const std::uint64_t k = key(p);
        if (auto it = available.find(k); it != available.end() && it->second > 0) {
            --it->second;
            common.push_back(k);
        } else {
            area = area ? UiRect{glm::min(area->min, p.rect.min), glm::max(area->max, p.rect.max)}
                        : p.rect;
        }
    }
    return common;
}

}  // namespace

std::optional<UiRect> changed_area(const std::vector<DrawnPiece>& before,
                                   const std::vector<DrawnPiece>& after) {
    std::optional<UiRect> area;
    const auto kept_before = common_part(before, after, area);
    const auto kept_after = common_part(after, before, area);
    // Both lists hold the same keys equally often, so they differ only in order; overlapping
    // pieces may then cover each other differently.
    if (kept_before == kept_after) return area;
    for (const DrawnPiece& p : after)
        area = area ? UiRect{glm::min(area->min, p.rect.min), glm::max(area->max, p.rect.max)}
                    : p.rect;
    // The loop above has set `area`, since differing orders need shared pieces in `after`.
    for (const DrawnPiece& p : before)
        area = UiRect{glm::min(area->min, p.rect.min), glm::max(area->max, p.rect.max)};
    return area;
}

}  // namespace vandor
