#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/handles.hpp"

namespace vandor {

class ValueCheck;

// What one level switches on and off in the shared gameplay scene: its layout root, lighting,
// story and whether the player starts active.
struct LevelLayout {
    std::vector<ObjectRef> Enable;
    std::vector<ObjectRef> Disable;
};

// Turns the gameplay scene into the layout of Global_Script::CurrLevelIndex when it wakes:
// enables that entry's objects, then disables its others (empty slots are skipped). It sits on a
// root object before the kill tally, so the objects it enables are awake and started before the
// tally looks for the level's cutscene.
class LevelSetup : public Component {
  public:
    // One entry per level index.
    std::vector<LevelLayout> Levels;

    // One entry per level index of the game, when the scene gives the list.
    void check_scene_values(const ValueCheck& check);

  protected:
    void awake() override;
};

void register_level_setup();

}  // namespace vandor
