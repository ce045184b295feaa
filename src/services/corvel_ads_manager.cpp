/*
 * One component that survives scene loads drives the banners, the interstitial, the video adverts
 * and the start of analytics. When there is a connection, start initialises the networks and
 * requests the adverts; the load handlers then set bannerOnce and bannerOnce2, which decide
 * whether banners may be shown, hidden or requested again. A show call made before initialisation
 * is spent on trying it again, so the caller has to ask once more. Catch-all blocks in the
 * request, show and hide methods keep advert errors from reaching the game.
 */
#include "services/corvel_ads_manager.hpp"

#include <optional>
#include <string_view>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "services/backends/analytics_service.hpp"
#include "services/backends/video_ad_network.hpp"

namespace vandor {

namespace {

// Build settings of the adverts (scenes/build.json, "settings").
constexpr const char* kAppIdSetting = "ads_app_id";
constexpr const char* kBannerUnitSetting = "ads_banner_unit";
constexpr const char* kInterstitialUnitSetting = "ads_interstitial_unit";
constexpr const char* kVideoGameIdSetting = "video_ads_game_id";
constexpr const char* kUseTestAdsSetting = "use_test_ads";
// In test mode these two take the place of the banner and interstitial units above.
constexpr const char* kTestBannerUnitSetting = "test_banner_unit";
constexpr const char* kTestInterstitialUnitSetting = "test_interstitial_unit";

std::string build_file(const BuildSettings& build) {
    return (build.folder / "build.json").string();
}

// A setting of another kind is reported with the file and key (never the value: identifiers stay
// out of the log) and ignored.
void report_ignored(const BuildSettings& build, std::string_view key, const char* kind) {
    log_line(build_file(build) + ": settings." + std::string(key) + ": expected " + kind +
             "; the setting is ignored");
}

// A missing setting and one of the wrong kind both come back as nullopt; only the wrong kind is
// logged here.
std::optional<std::string> text_setting(const BuildSettings& build, std::string_view key) {
    const auto it = build.settings.find(key);
    if (it == build.settings.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    report_ignored(build, key, "a text");
    return std::nullopt;
}

bool flag_setting(const BuildSettings& build, std::string_view key) {
    const auto it = build.settings.find(key);
    if (it == build.settings.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    report_ignored(build, key, "true or false");
    return false;
}

// A banner or interstitial field is empty when its request failed: a call through it is an error
// for the guards to swallow, never a null dereference.
template <class T>
T& present(const std::shared_ptr<T>& advert) {
    if (!advert) throw AdvertSdkError("no advert was created for this slot");
    return *advert;
}

// Refusals are swallowed here, one banner at a time, so that a failure on the first of two banners
// does not keep the second from being hidden.
void hide_quietly(const std::shared_ptr<BannerView>& banner) {
    if (!banner) return;
    try {
        banner->hide();
    } catch (...) {
    }
}

}  // namespace

void CorvelAdsManager::awake() {
    if (Instance && Instance.get() != this) {
        // A copy met in a later scene: its whole object goes, and it takes no further part.
        engine().destroy(game_object());
        set_enabled(false);
        return;
    }
    Instance = this;
    game_object().set_survives_loads(true);
    take_build_settings();
}

void CorvelAdsManager::take_build_settings() {
    const BuildSettings& build = engine().scenes().build();
    // Only empty fields are filled, so a value already set on the component wins over the build
    // file.
    const auto fill = [&](std::string& field, const char* key) {
        if (field.empty()) field = text_setting(build, key).value_or("");
    };
    fill(admob_AppID, kAppIdSetting);
    fill(admob_BannerID, kBannerUnitSetting);
    fill(admob_InterID, kInterstitialUnitSetting);
    fill(videoAdsID, kVideoGameIdSetting);
    // The setting can only turn test mode on; a false or missing one leaves a UseTestAds that is
    // already true alone.
    if (flag_setting(build, kUseTestAdsSetting)) UseTestAds = true;
    if (!UseTestAds) return;
    // Test mode never falls back to the real units: a missing test unit loads nothing.
    const auto test_unit = [&](std::string& field, const char* key) {
        const auto unit = text_setting(build, key);
        if (!unit)
            log_line(build_file(build) + ": settings." + key +
                     " is missing, so that test advert cannot load");
        field = unit.value_or("");
    };
    // Unlike fill, these overwrite whatever the fields hold. The application id and the video game
    // id stay the same in test mode; the video network is given UseTestAds as a flag instead.
    test_unit(admob_BannerID, kTestBannerUnitSetting);
    test_unit(admob_InterID, kTestInterstitialUnitSetting);
}

void CorvelAdsManager::start() {
    bannerOnce = false;
    bannerOnce2 = false;
    if (IsInternetConnection()) {
        // InitializeAds lets no exception out, so analytics starts even when the adverts fail.
        InitializeAds();
        Init_Firebase();
    } else {
        // Nothing is requested while offline. A later show call that finds a connection
        // initialises the adverts then.
        isAdsInitialized = false;
    }
}

bool CorvelAdsManager::IsInternetConnection() {
    // Asked afresh on each call, and the answer is also kept in the field.
    isInternetAvailable = engine().device().reachability() != Reachability::NotReachable;
    return isInternetAvailable;
}

void CorvelAdsManager::InitializeAds() {
    // If either network's initialisation throws, the remaining steps are skipped and
    // isAdsInitialized stays as it was, so a later call can try again. The Request methods swallow
    // their own errors, so the flag says that initialisation got through, not that any advert was
    // created or loaded.
    try {
        InitVideoAds();
        AdvertSdk::instance().initialize(admob_AppID);
        // On a repeated call, banners that have already loaded are kept; those still without a
        // completed load are destroyed and requested anew.
        if (!bannerOnce) RequestBanner();
        if (!bannerOnce2) RequestLargeBanner();
        RequestInterstitial();
        isAdsInitialized = true;
    } catch (...) {
    }
}

void CorvelAdsManager::Init_Firebase() {
    // Collection starts switched off, so events sent before this handler runs wait in the service
    // and are delivered by it.
    AnalyticsService::instance().check_and_fix_dependencies_async([](DependencyStatus) {
        // Whatever the outcome. Runs on the checker's thread and touches no field of the facade.
        AnalyticsService::instance().set_analytics_collection_enabled(true);
    });
}

void CorvelAdsManager::InitVideoAds() {
    VideoAdNetwork::instance().initialize(videoAdsID, UseTestAds);
}

// The answer is the state before the call: false comes back even when the initialisation made here
// succeeds, and the next call returns true.
bool CorvelAdsManager::CheckInitialization() {
    if (isAdsInitialized) return true;
    InitializeAds();
    return false;
}

AdRequest CorvelAdsManager::CreateAdRequest() {
    return AdRequest{};
}

void CorvelAdsManager::renew_banner(std::shared_ptr<BannerView>& field, BannerSize size,
                                    AdvertAnchor anchor, LoadHandler handler) {
    // The old banner goes first, or it could stay on screen with no field left to hide it through.
    // If creating the new one then throws, the field keeps the destroyed banner; that does no harm
    // to the next request, because destroy may be called again.
    if (field) field->destroy();
    auto banner = AdvertSdk::instance().create_banner(admob_BannerID, size, anchor);
    // Through a weak reference: a load that completes after the facade is gone is dropped.
    banner->on_loaded([self = Ref<CorvelAdsManager>(this), handler](BannerView& sender,
                                                                    const AdvertEventArgs& args) {
        if (CorvelAdsManager* facade = self.get()) (facade->*handler)(sender, args);
    });
    // The field is set before the load starts, because the load handlers hide banners through the
    // fields and not through their sender.
    field = banner;
    banner->load(CreateAdRequest());
}

void CorvelAdsManager::RequestBanner() {
    try {
        // Both small banners use the same unit and the same handler, and so share bannerOnce. If
        // the bottom one throws, the top one is not requested.
        renew_banner(smallBannerView, BannerSize::Standard, AdvertAnchor::Bottom,
                     &CorvelAdsManager::HandleAdLoaded);
        renew_banner(smallBannerViewB, BannerSize::Standard, AdvertAnchor::Top,
                     &CorvelAdsManager::HandleAdLoaded);
    } catch (...) {
    }
}

void CorvelAdsManager::RequestLargeBanner() {
    try {
        renew_banner(largeBannerView, BannerSize::MediumRectangle, AdvertAnchor::TopLeft,
                     &CorvelAdsManager::HandleLargeBannerAdLoaded);
    } catch (...) {
    }
}

void CorvelAdsManager::RequestingBanner() {
    // Requests only while no small banner has loaded, whereas RequestBanner replaces the banners
    // whatever their state.
    if (!bannerOnce) RequestBanner();
}

void CorvelAdsManager::RequestingMediumBanner() {
    if (!bannerOnce2) RequestLargeBanner();
}

void CorvelAdsManager::RequestInterstitial() {
    try {
        // If creation throws, nothing is assigned and the field keeps the advert it had.
        interstitial = AdvertSdk::instance().create_interstitial(admob_InterID);
        interstitial->load(CreateAdRequest());
    } catch (...) {
    }
}

void CorvelAdsManager::show_banner(const std::shared_ptr<BannerView>& banner, bool loaded) {
    if (!IsInternetConnection()) return;
    // This call only initialises: the new banners load in later frames, so there is nothing to
    // show yet.
    if (!isAdsInitialized) {
        InitializeAds();
        return;
    }
    if (!loaded) return;
    try {
        // An empty field becomes an exception in present, and the guard turns that into no action.
        present(banner).show();
    } catch (...) {
    }
}

void CorvelAdsManager::ShowSmallAdmobBanner() {
    show_banner(smallBannerView, bannerOnce);
}

void CorvelAdsManager::ShowBSmallAdmobBanner() {
    // bannerOnce turns true with the first small banner to load, so it can be true while this one
    // is still loading.
    show_banner(smallBannerViewB, bannerOnce);
}

void CorvelAdsManager::ShowLargeAdmobBanner() {
    show_banner(largeBannerView, bannerOnce2);
}

void CorvelAdsManager::HideSmallAdmobBanner() {
    if (!bannerOnce) return;
    if (!isAdsInitialized) {
        InitializeAds();
        // The flag is still true during InitializeAds, so the small banners are not requested
        // again there. Clearing it afterwards lets RequestingBanner request them and makes their
        // next load hide them.
        bannerOnce = false;
        return;
    }
    try {
        present(smallBannerView).hide();
        present(smallBannerViewB).hide();
    } catch (...) {
    }
}

void CorvelAdsManager::HideLargeAdmobBanner() {
    if (!bannerOnce2) return;
    if (!isAdsInitialized) {
        InitializeAds();
        bannerOnce2 = false;
        return;
    }
    try {
        present(largeBannerView).hide();
    } catch (...) {
    }
}

// True means that an advert was put on screen by this call; offline, uninitialised, not loaded and
// refused all give false.
bool CorvelAdsManager::ShowInterstitial() {
    if (!IsInternetConnection()) return false;
    if (!isAdsInitialized) {
        InitializeAds();
        return false;
    }
    try {
        // This refers to the object the field owns. RequestInterstitial replaces that field, which
        // may end the object, so the reference must not be used after that call.
        InterstitialAd& shown = present(interstitial);
        if (!shown.is_loaded()) return false;
        shown.show();
        // At once, so that the next one loads while this one is on screen.
        RequestInterstitial();
        return true;
    } catch (...) {
        return false;
    }
}

void CorvelAdsManager::HandleAdLoaded(BannerView&, const AdvertEventArgs&) {
    // A banner shows itself when it loads; the first one to load hides both until asked.
    if (!bannerOnce) {
        // If the bottom banner loads first, both are hidden and the flag is set; when the top one
        // loads later it is already hidden and stays so. Hiding again on the second load would
        // undo a show call made between the two.
        hide_quietly(smallBannerView);
        hide_quietly(smallBannerViewB);
    }
    bannerOnce = true;
}

void CorvelAdsManager::HandleLargeBannerAdLoaded(BannerView&, const AdvertEventArgs&) {
    // With the flag already true, as when RequestLargeBanner is called after a first load, the new
    // banner is not hidden and appears as soon as it loads.
    if (!bannerOnce2) hide_quietly(largeBannerView);
    bannerOnce2 = true;
}

void CorvelAdsManager::ShowVideoOrInterstitial(bool showVideo, bool showInterstitial,
                                               delayFunCall delayfun) {
    try {
        // The interstitial takes precedence: with both flags true no video is tried, even if the
        // interstitial has not loaded.
        if (showInterstitial) {
            ShowInterstitial();
        } else {
            VideoAdNetwork& video = VideoAdNetwork::instance();
            // Asked whether an advert is ready even when no video is wanted.
            if (video.is_ready() && showVideo) video.show();
        }
    } catch (...) {
    }
    // Outside the guard, so the callback runs whether or not an advert was shown, and its own
    // exceptions reach the caller. It runs as soon as the show call returns, without waiting for
    // the player to close the advert.
    if (delayfun) delayfun();
}

void register_corvel_ads_manager() {
    // The ops are the methods without arguments or results. The reset clears the static Instance,
    // which outlives the objects of a run, so that awake in the next run does not compare itself
    // with a leftover.
    TypeRegistry::global()
        .component<CorvelAdsManager>("CorvelAdsManager")
        .static_field("Instance", &CorvelAdsManager::Instance)
        .field("admob_AppID", &CorvelAdsManager::admob_AppID)
        .field("admob_InterID", &CorvelAdsManager::admob_InterID)
        .field("admob_BannerID", &CorvelAdsManager::admob_BannerID)
        .field("videoAdsID", &CorvelAdsManager::videoAdsID)
        .field("isInternetAvailable", &CorvelAdsManager::isInternetAvailable)
        .field("isAdsInitialized", &CorvelAdsManager::isAdsInitialized)
        .field("bannerOnce", &CorvelAdsManager::bannerOnce)
        .field("bannerOnce2", &CorvelAdsManager::bannerOnce2)
        .field("UseTestAds", &CorvelAdsManager::UseTestAds)
        .op("InitializeAds", &CorvelAdsManager::InitializeAds)
        .op("Init_Firebase", &CorvelAdsManager::Init_Firebase)
        .op("InitVideoAds", &CorvelAdsManager::InitVideoAds)
        .op("RequestBanner", &CorvelAdsManager::RequestBanner)
        .op("RequestLargeBanner", &CorvelAdsManager::RequestLargeBanner)
        .op("RequestingBanner", &CorvelAdsManager::RequestingBanner)
        .op("RequestingMediumBanner", &CorvelAdsManager::RequestingMediumBanner)
        .op("RequestInterstitial", &CorvelAdsManager::RequestInterstitial)
        .op("ShowSmallAdmobBanner", &CorvelAdsManager::ShowSmallAdmobBanner)
        .op("ShowBSmallAdmobBanner", &CorvelAdsManager::ShowBSmallAdmobBanner)
        .op("ShowLargeAdmobBanner", &CorvelAdsManager::ShowLargeAdmobBanner)
        .op("HideSmallAdmobBanner", &CorvelAdsManager::HideSmallAdmobBanner)
        .op("HideLargeAdmobBanner", &CorvelAdsManager::HideLargeAdmobBanner)
        .reset([] { CorvelAdsManager::Instance.reset(); });
}

}  // namespace vandor
