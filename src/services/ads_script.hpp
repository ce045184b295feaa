#pragma once

#include "platform/component.hpp"

namespace vandor {

// Advert requests for scene controls: each operation forwards to the live advert facade and does
// nothing when there is none.
class AdsScript : public Component {
  public:
    void ShowSmallBanner();
    void HideSmallBanner();
    void ShowMediumBanner();
    void HideMediumBanner();
    // The interstitial when one has loaded; never a video.
    void ShowInterstitial();
};

void register_ads_script();

}  // namespace vandor
