/*
 * Rations firing by answering requests, with no timer of its own: expired turns and silent waiters
 * are cleared when may_fire is next called with a limit above 0. line_ keeps the order, while
 * last_asked_ tells who still counts as waiting.
 */
#include "fps-kit/shooter_turns.hpp"

#include <algorithm>

namespace vandor {

bool ShooterTurns::holds_turn(ComponentId shooter, double now) const {
    return std::any_of(turns_.begin(), turns_.end(), [&](const Turn& turn) {
        return turn.shooter == shooter && now < turn.ends;
    });
}

void ShooterTurns::drop_stale_heads(double now) {
    // Stops at the first head that asked recently; silent shooters behind it stay until they reach
    // the front.
    while (!line_.empty()) {
        const auto asked = last_asked_.find(line_.front());
        if (asked != last_asked_.end() && now - asked->second <= kLeftLineSeconds) return;
        if (asked != last_asked_.end()) last_asked_.erase(asked);
        line_.pop_front();
    }
}

bool ShooterTurns::may_fire(ComponentId shooter, double now, int limit) {
    if (limit <= 0) return true;
    if (holds_turn(shooter, now)) return true;
    std::erase_if(turns_, [&](const Turn& turn) { return now >= turn.ends; });
    drop_stale_heads(now);
    const bool in_line = last_asked_.contains(shooter);
    // A free turn is kept for the head: with A before B in line, B is refused until A has taken it
    // or dropped out.
    const bool first = line_.empty() || line_.front() == shooter;
    if (static_cast<int>(turns_.size()) < limit && first) {
        if (in_line) {
            line_.pop_front();
            last_asked_.erase(shooter);
        }
        turns_.push_back({shooter, now + kTurnSeconds});
        return true;
    }
    if (!in_line) line_.push_back(shooter);
    last_asked_[shooter] = now;
    return false;
}

void ShooterTurns::leave(ComponentId shooter) {
    std::erase_if(turns_, [&](const Turn& turn) { return turn.shooter == shooter; });
    // One in line drops out when it stops asking; the line's order stays as it was.
    last_asked_.erase(shooter);
}

}  // namespace vandor
