#pragma once

#include <optional>
#include <string>

#include "autoplay/finger.hpp"

namespace vandor {

class Engine;

// The bot in the menus, one scene visit at a time: it continues past the splash's consent notice,
// claims the daily reward, goes to the weapon shop, where it looks at every weapon, buys the best
// it can afford and selects the best it owns, and in the level selection chooses the mode and
// the level it wants to play. Like a player it waits a moment on each screen before it taps.
class MenuPilot {
  public:
    // Seconds of real time between two taps, and before the first tap on a new screen.
    static constexpr double kReactionSeconds = 0.25;

    explicit MenuPilot(Engine& engine) : engine_(engine), finger_(engine) {}

    // A new screen: forget what was done on the last one.
    void new_visit();
    // One look at the screen, and at most one tap, on the way to level `wanted` (0..19).
    // Returns why the level cannot be reached (it is locked), or nothing.
    std::optional<std::string> step(int wanted);

    // The coins the daily reward paid, and the weapon bought, since the start.
    int reward_coins() const { return reward_coins_; }
    const std::optional<int>& bought_weapon() const { return bought_; }

  private:
    void main_menu();
    void weapon_shop();
    std::optional<std::string> level_selection(int wanted);

    Engine& engine_;
    Finger finger_;
    double next_tap_time_ = 0.0;
    bool pending_visit_ = true;
    // The weapon shop: the weapon on show, how many were looked at, and the best choice so far.
    int shown_ = 0;
    int looked_at_ = 0;
    int best_ = 0;
    bool best_needs_buying_ = false;
    bool claimed_ = false;
    bool chose_mode_ = false;
    int carousel_steps_ = 0;
    int reward_coins_ = 0;
    std::optional<int> bought_;
};

}  // namespace vandor
