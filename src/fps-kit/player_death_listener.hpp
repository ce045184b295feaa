#pragma once

#include "platform/installed.hpp"

namespace vandor {

// The game's side of the player's death, installed by the session: told of the death at once,
// and that the failure is due PlayerDamage::kFailureDialogDelaySeconds of game time after it.
class PlayerDeathListener {
  public:
    virtual ~PlayerDeathListener() = default;
    virtual void player_died() = 0;
    virtual void failure_due() = 0;
};

using InstalledPlayerDeathListener = Installed<PlayerDeathListener>;

}  // namespace vandor
