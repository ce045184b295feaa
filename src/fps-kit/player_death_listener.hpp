#pragma once

#include "platform/installed.hpp"

namespace vandor {

// The game's side of the player's death, installed by the session: the failure is due
// PlayerDamage::kFailureDialogDelaySeconds of game time after the death.
class PlayerDeathListener {
  public:
    virtual ~PlayerDeathListener() = default;
    virtual void failure_due() = 0;
};

using InstalledPlayerDeathListener = Installed<PlayerDeathListener>;

}  // namespace vandor
