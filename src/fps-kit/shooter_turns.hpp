#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/component.hpp"

namespace vandor {

// Enemies take turns at firing on the player, so that a fight stays one a player can read: at
// most `limit` hold a turn at a time (0: any number). A turn lasts kTurnSeconds; the others wait
// in line, and the first in line takes the next free turn. One whose turn is over joins the back
// of the line, or fires on at once when no one waits. One that stops asking for kLeftLineSeconds
// (it lost sight of the player, died or is gone) drops out of the line.
class ShooterTurns {
  public:
    static constexpr double kTurnSeconds = 3.0;
    static constexpr double kLeftLineSeconds = 0.5;

    // Whether `shooter` may fire at `now`; asked each frame it has a shot.
    bool may_fire(ComponentId shooter, double now, int limit);
    // The shooter died: its turn goes to the next in line.
    void leave(ComponentId shooter);

  private:
    struct Turn {
        ComponentId shooter = 0;
        double ends = 0.0;
    };
    bool holds_turn(ComponentId shooter, double now) const;
    void drop_stale_heads(double now);

    std::vector<Turn> turns_;
    std::deque<ComponentId> line_;
    std::unordered_map<ComponentId, double> last_asked_;  // of those in line
};

}  // namespace vandor
