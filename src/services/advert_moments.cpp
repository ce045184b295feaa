/*
 * Switches the adverts from one moment of the game to the next. Both banners are hidden first, so
 * each moment starts from the same state whichever came before it, and its case then shows what it
 * needs.
 */
#include "services/advert_moments.hpp"

#include "services/corvel_ads_manager.hpp"

namespace vandor {

void show_adverts_for(AdvertMoment moment) {
    CorvelAdsManager& ads = *CorvelAdsManager::Instance;
    ads.HideLargeAdmobBanner();
    ads.HideSmallAdmobBanner();
    // There is no default, so a moment without a case would just hide the banners.
    switch (moment) {
        case AdvertMoment::MainMenuStarted:
            ads.ShowInterstitial();
            ads.ShowSmallAdmobBanner();
            break;
        case AdvertMoment::ExitDialogOpened:
        case AdvertMoment::DialogOpened:
            ads.ShowLargeAdmobBanner();
            ads.ShowInterstitial();
            break;
        case AdvertMoment::ExitDialogClosed:
            break;
        case AdvertMoment::LevelSelectionStarted:
        case AdvertMoment::WeaponShopStarted:
            ads.ShowSmallAdmobBanner();
            ads.ShowInterstitial();
            break;
        case AdvertMoment::LevelChosen:
        case AdvertMoment::IntroEnded:
            ads.ShowLargeAdmobBanner();
            break;
        case AdvertMoment::PlayStarted:
        case AdvertMoment::PlayResumed:
            // Mind the extra B: this is not the ShowSmallAdmobBanner call of the menus.
            ads.ShowBSmallAdmobBanner();
            break;
    }
}

}  // namespace vandor
