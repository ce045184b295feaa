#include "platform/sdl/quality_features.hpp"

#include <algorithm>
#include <array>

namespace vandor {

const QualityFeatures& quality_features(int level) {
    static constexpr std::array<QualityFeatures, 3> kLevels = {{
        {12, 0, false},
        {20, 1, true},
        {32, 2, true},
    }};
    return kLevels[static_cast<std::size_t>(std::clamp(level, 0, 2))];
}

}  // namespace vandor
