#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/component.hpp"
#include "services/backends/advert_sdk.hpp"

namespace vandor {

// The one place through which the game shows adverts: three banners and an interstitial of the
// advert SDK, the video-advert network, and the start of the analytics service. One facade lives
// for the whole run and survives scene loads; a copy met in a later scene removes its whole
// object when it wakes. Every operation returns at once and swallows the SDKs' errors.
//
// Identifiers left empty in the scene take the build settings (ads_app_id, ads_banner_unit,
// ads_interstitial_unit, video_ads_game_id); test adverts are on when UseTestAds or the build
// setting use_test_ads is, and then use the build's test_banner_unit and test_interstitial_unit.
class CorvelAdsManager : public Component {
  public:
    using delayFunCall = std::function<void()>;

    inline static Ref<CorvelAdsManager> Instance{"CorvelAdsManager.Instance"};

    std::string admob_AppID;
    std::string admob_InterID;
    std::string admob_BannerID;
    std::string videoAdsID;
    bool isInternetAvailable = false;
    bool isAdsInitialized = false;
    bool bannerOnce = false;                       // a small banner has loaded
    bool bannerOnce2 = false;                      // the large banner has loaded
    std::shared_ptr<BannerView> smallBannerView;   // 320x50 at the bottom
    std::shared_ptr<BannerView> smallBannerViewB;  // 320x50 at the top
    std::shared_ptr<BannerView> largeBannerView;   // 300x250 at the top-left corner
    std::shared_ptr<InterstitialAd> interstitial;
    bool UseTestAds = false;

    // True for any reachability but none; kept in isInternetAvailable.
    bool IsInternetConnection();
    // Starts both advert back ends and requests every advert; isAdsInitialized once all went well.
    void InitializeAds();
    // Starts the analytics service: its dependency check, then data collection when it completes.
    void Init_Firebase();
    void InitVideoAds();
    // True when initialised; otherwise initialises and returns false.
    bool CheckInitialization();
    AdRequest CreateAdRequest();
    void RequestBanner();
    void RequestLargeBanner();
    void RequestingBanner();
    void RequestingMediumBanner();
    void RequestInterstitial();

    // Show operations: online only; the first one made before initialisation initialises and
    // shows nothing; a banner that has not loaded is not shown.
    void ShowSmallAdmobBanner();
    void ShowBSmallAdmobBanner();
    void ShowLargeAdmobBanner();
    // Hide operations do nothing before the banner has loaded.
    void HideSmallAdmobBanner();
    void HideLargeAdmobBanner();
    // True when a loaded interstitial was shown; the next one then starts loading at once.
    bool ShowInterstitial();

    // Load handlers of the banners: the first load of each kind hides its banners.
    void HandleAdLoaded(BannerView& sender, const AdvertEventArgs& args);
    void HandleLargeBannerAdLoaded(BannerView& sender, const AdvertEventArgs& args);

    // One full-screen advert (the interstitial, or else a ready video when showVideo), then
    // `delayfun` exactly once when present, whatever happened.
    void ShowVideoOrInterstitial(bool showVideo, bool showInterstitial, delayFunCall delayfun);

  protected:
    void awake() override;
    void start() override;

  private:
    using LoadHandler = void (CorvelAdsManager::*)(BannerView&, const AdvertEventArgs&);

    void take_build_settings();
    void renew_banner(std::shared_ptr<BannerView>& field, BannerSize size, AdvertAnchor anchor,
                      LoadHandler handler);
    void show_banner(const std::shared_ptr<BannerView>& banner, bool loaded);
};

void register_corvel_ads_manager();

}  // namespace vandor
