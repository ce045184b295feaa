#include "platform/sdl/quality_features.hpp"

#include <algorithm>
#include <array>

namespace vandor {

const QualityFeatures& quality_features(int level) {
    static constexpr std::array<QualityFeatures, 3> kLevels = {{
        {12, 0},
        {20, 1},
        {32, 2},
    }};
    return kLevels[static_cast<std::size_t>(std::clamp(level, 0, 2))];
}

}  // namespace vandor
