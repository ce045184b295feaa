/*
 * Looks a quality level up in a constant table, holding levels outside 0 to 2 to the nearest row:
 * 7 gives the row of 2.
 */
#include "platform/sdl/quality_features.hpp"

#include <algorithm>
#include <array>

namespace vandor {

const QualityFeatures& quality_features(int level) {
    static constexpr std::array<QualityFeatures, 3> kLevels = {{
        {12, 0, false, 0, 0.0f, 1, false},
        {20, 1, true, 512, 30.0f, 2, false},
        {32, 2, true, 1024, 50.0f, kMaxPointLights, true},
    }};
    return kLevels[static_cast<std::size_t>(std::clamp(level, 0, 2))];
}

}  // namespace vandor
