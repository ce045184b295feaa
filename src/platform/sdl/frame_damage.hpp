#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui_layout.hpp"

namespace vandor {

class UiBatch;

// A primitive as drawn: where, and a digest of its vertices.
struct DrawnPiece {
    UiRect rect;
    std::uint64_t digest;
    bool operator==(const DrawnPiece& other) const {
        return digest == other.digest && rect.min == other.rect.min && rect.max == other.rect.max;
    }
};

// The batch's primitives in the order they draw.
std::vector<DrawnPiece> drawn_pieces(const UiBatch& batch);

// What must be redrawn to go from a UI drawn as `before` to one drawn as `after`: the pieces that
// only one of them draws (new, gone or changed). When the pieces both draw come in a different
// order (siblings reordered), everything both draw. Nothing when the two are the same.
std::optional<UiRect> changed_area(const std::vector<DrawnPiece>& before,
                                   const std::vector<DrawnPiece>& after);

}  // namespace vandor
