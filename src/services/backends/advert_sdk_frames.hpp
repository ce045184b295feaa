#pragma once

#include "platform/component.hpp"

namespace vandor {

// The advert SDK's presence in the game: it moves the SDK's loads and the video network's
// readiness on once a frame (the real SDKs run their own threads and report on the main thread).
class AdvertSdkFrames : public Component {
  protected:
    void update() override;
};

void register_advert_sdk_frames();

}  // namespace vandor
