#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vandor {

struct FieldInfo;

// Statics a script sets while the game is not running ("set Global_Script.CurrLevelIndex 12"
// before "launch"). Every start resets the statics, so these are written again inside the next
// start: after the reset and before the first scene is built.
class StaticPresets {
  public:
    void add(const FieldInfo& field, double value);
    // Runs `start` (a launch or a relaunch) with the presets written inside it, then drops them.
    bool start_with(const std::function<bool()>& start);

  private:
    std::vector<std::pair<const FieldInfo*, double>> values_;
};

}  // namespace vandor
