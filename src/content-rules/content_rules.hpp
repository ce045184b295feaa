#pragma once

#include <vector>

#include "platform/scene_check.hpp"

namespace vandor {

// The game's content rules, which `vandor check` runs on every scene that loads: what a scene's
// types cannot say but the game needs for its levels to play as designed.
std::vector<SceneRule> content_rules();

}  // namespace vandor
