#pragma once

#include "platform/installed.hpp"

namespace vandor {

// The level's side of the play control, installed by the mission: the session controller tells
// it when the player starts play, after time runs again.
class PlayStartListener {
  public:
    virtual ~PlayStartListener() = default;
    virtual void play_started() = 0;
};

using InstalledPlayStartListener = Installed<PlayStartListener>;

}  // namespace vandor
