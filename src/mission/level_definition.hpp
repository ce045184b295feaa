#pragma once

#include <cstdint>

#include "mission/level_data.hpp"
#include "mission/level_setup.hpp"
#include "platform/component.hpp"

namespace vandor {

class ValueCheck;

// Everything a level's file says about the level besides its layout, on the layout's root: the
// level's entry of the sequencer's table, its time limit and what it switches on and off. When the
// gameplay scene is built with the file, LevelFiles hands these to LevelsHandler, TimeController
// and LevelSetup at the level's index; the component itself does nothing in play.
class LevelDefinition : public Component {
  public:
    static constexpr std::int32_t kDefaultTimeLimit = 180;

    Level level;  // "Level" in scenes
    // Seconds to complete the level; shared with the level at the same position of the other
    // mode while both are loaded as one table.
    std::int32_t TimeLimit = kDefaultTimeLimit;
    LevelLayout Setup;

    void check_scene_values(const ValueCheck& check);
};

void register_level_definition();

}  // namespace vandor
