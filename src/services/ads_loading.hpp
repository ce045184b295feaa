#pragma once

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace vandor {

// A timed scene hop: 5 seconds of game time after it starts, the scene at build position 1 loads.
class Ads_Loading : public Component {
  public:
    static constexpr double kWaitSeconds = 5.0;
    static constexpr int kSceneIndex = 1;

  protected:
    void start() override;

  private:
    Routine load_after_wait();
};

void register_ads_loading();

}  // namespace vandor
