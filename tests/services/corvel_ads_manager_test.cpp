#include <string>
#include <vector>

#include "platform/reflection.hpp"
#include "services/ads_loading.hpp"
#include "services/ads_script.hpp"
#include "services/advert_moments.hpp"
#include "services_fixture.hpp"

namespace vandor::testing {
namespace {

// A scene whose root "Ads" holds a facade copy, as a designer may place one.
std::string scene_with_facade(const std::string& root, const std::string& app_id) {
    // Both arguments are pasted into the JSON text without escaping, so they must not contain
    // quotes or backslashes.
    return R"({"objects": [{"name": ")" + root +
           R"(", "components": [{"type": "CorvelAdsManager", "admob_AppID": ")" + app_id +
           R"(", "admob_BannerID": "b", "admob_InterID": "i", "videoAdsID": "v"}]}]})";
}

class CorvelAdsManagerTest : public ServicesTest {};

TEST_F(CorvelAdsManagerTest, TheFirstFacadeStaysALaterCopyRemovesItsObject) {
    // Without advert settings the launch makes no facade: the first scene's one is the facade.
    launch(
        {{"First", scene_with_facade("Ads", "one")}, {"Second", scene_with_facade("Copy", "two")}},
        nlohmann::json::object());
    frames(1);
    CorvelAdsManager* first = CorvelAdsManager::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->game_object(), engine->find_path("Ads"));

    engine->scenes().load("Second");
    // The load takes effect at the start of the first of these frames; the second leaves time for
    // the copy to start and its object to go.
    frames(2);
    EXPECT_EQ(CorvelAdsManager::Instance.get(), first);
    EXPECT_EQ(first->admob_AppID, "one");
    EXPECT_NE(engine->find_path("Ads"), nullptr);
    EXPECT_EQ(engine->find_path("Copy"), nullptr);
    // Counts components over the whole engine, so it also catches a copy that find_path no longer
    // reaches.
    EXPECT_EQ(engine->components_of(*TypeRegistry::global().find("CorvelAdsManager")).size(), 1u);
}

// The launch makes its own object, named CorvelAdsManager, before the scene's facade can claim the
// place. The scene's "Ads" is then the later copy and is removed, which is why the id is "app" and
// not "scene".
TEST_F(CorvelAdsManagerTest, ABuildWithAdvertSettingsHasItsFacadeFromStart) {
    launch({{"First", scene_with_facade("Ads", "scene")}});
    frames(1);
    ASSERT_NE(engine->find_path("CorvelAdsManager"), nullptr);
    EXPECT_EQ(&facade().game_object(), engine->find_path("CorvelAdsManager"));
    EXPECT_EQ(facade().admob_AppID, "app");  // the build settings'
    EXPECT_EQ(engine->find_path("Ads"), nullptr);
    EXPECT_TRUE(facade().isAdsInitialized);
}

// A filled scene field wins and an empty one takes the build setting: the first row keeps s-b but
// gets "interstitial" from the build. Test mode, switched on by either side, replaces the banner
// and interstitial units and leaves the video id alone. A missing test unit gives an empty id and
// does not fall back to the real unit, as the third row shows.
TEST_F(CorvelAdsManagerTest, EmptyIdsTakeBuildSettingsAndTestModeTestUnits) {
    struct Case {
        const char* what;
        nlohmann::json fields;  // of the scene's facade
        nlohmann::json extra_settings;
        std::string app, banner, interstitial, video;
        bool test;
    };
    const std::vector<Case> cases = {
        {"scene values win over the build's",
         {{"admob_AppID", "s-app"}, {"admob_BannerID", "s-b"}},
         nlohmann::json::object(),
         "s-app",
         "s-b",
         "interstitial",
         "video",
         false},
        {"the build's test switch",
         {{"admob_AppID", "s-app"}},
         {{"use_test_ads", true}, {"test_banner_unit", "tb"}, {"test_interstitial_unit", "ti"}},
         "s-app",
         "tb",
         "ti",
         "video",
         true},
        {"the scene's test switch, test units missing",
         {{"admob_AppID", "s-app"}, {"UseTestAds", true}},
         nlohmann::json::object(),
         "s-app",
         "",
         "",
         "video",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json component = c.fields;
        component["type"] = "CorvelAdsManager";
        const nlohmann::json scene = {
            {"objects", {{{"name", "Ads"}, {"components", {component}}}}}};
        nlohmann::json settings = advert_settings();
        settings.erase("ads_app_id");  // the launch makes no facade: the scene's is the one
        settings.update(c.extra_settings);
        // Each row launches afresh, so the values read below belong to this row's facade and not
        // to the one before.
        launch({{"S", scene.dump()}}, settings);
        frames(1);
        EXPECT_EQ(facade().admob_AppID, c.app);
        EXPECT_EQ(facade().admob_BannerID, c.banner);
        EXPECT_EQ(facade().admob_InterID, c.interstitial);
        EXPECT_EQ(facade().videoAdsID, c.video);
        EXPECT_EQ(facade().UseTestAds, c.test);
        // The video network runs in test mode exactly when the facade does.
        EXPECT_TRUE(VideoAdNetwork::instance().initialized());
        EXPECT_EQ(VideoAdNetwork::instance().test_mode(), c.test);
    }
    // The open build is still that of the last row, the one in test mode without test units, so
    // its folder is the one named in the message.
    EXPECT_TRUE(logged(engine->scenes().build().folder.string() +
                       "/build.json: settings.test_banner_unit is missing, so that test advert "
                       "cannot load"));
}

TEST_F(CorvelAdsManagerTest, ASettingOfTheWrongKindIsReportedWithoutValue) {
    nlohmann::json settings = advert_settings();
    // A number where text is expected counts as not set: the banner id stays empty instead of
    // becoming "42", and the launch goes on. The message names the file and the key but does not
    // quote the value.
    settings["ads_banner_unit"] = 42;
    launch_empty(settings);
    EXPECT_EQ(facade().admob_BannerID, "");
    EXPECT_TRUE(logged(engine->scenes().build().folder.string() +
                       "/build.json: settings.ads_banner_unit: expected a text; the setting is "
                       "ignored"));
}

TEST_F(CorvelAdsManagerTest, BannersShowOnceLoadedAndFirstLoadHidesTheSmall) {
    launch_empty();
    // Asking before anything has loaded is not remembered: the banners are still hidden after the
    // load below and have to be asked for again.
    facade().ShowSmallAdmobBanner();
    facade().ShowLargeAdmobBanner();
    EXPECT_TRUE(engine->adverts().banners().empty());
    EXPECT_FALSE(facade().bannerOnce);
    EXPECT_FALSE(facade().bannerOnce2);

    frames(kLoadFrames);
    EXPECT_TRUE(facade().bannerOnce);
    EXPECT_TRUE(facade().bannerOnce2);
    // A banner shows itself when it loads; the load handlers put each one away until asked.
    EXPECT_TRUE(engine->adverts().banners().empty());

    facade().ShowSmallAdmobBanner();
    EXPECT_TRUE(on_screen(AdvertAnchor::Bottom));
    EXPECT_FALSE(on_screen(AdvertAnchor::Top));
    // A later load report asks nothing.
    facade().HandleAdLoaded(*facade().smallBannerViewB, AdvertEventArgs{});
    EXPECT_TRUE(on_screen(AdvertAnchor::Bottom));

    facade().ShowBSmallAdmobBanner();
    facade().ShowLargeAdmobBanner();
    EXPECT_TRUE(on_screen(AdvertAnchor::Top));
    EXPECT_TRUE(on_screen(AdvertAnchor::TopLeft));
    // One call takes both small banners away, bottom and top, and leaves the large one. The flag
    // checked below stays true because it records that a load has happened, not that a banner is
    // visible.
    facade().HideSmallAdmobBanner();
    EXPECT_FALSE(on_screen(AdvertAnchor::Bottom));
    EXPECT_FALSE(on_screen(AdvertAnchor::Top));
    EXPECT_TRUE(on_screen(AdvertAnchor::TopLeft));
    EXPECT_TRUE(facade().bannerOnce);
    facade().HideLargeAdmobBanner();
    EXPECT_TRUE(engine->adverts().banners().empty());

    // The banners live on through scene loads.
    facade().ShowLargeAdmobBanner();
    // Loads the same scene again; the facade and its banners are not part of what the scene load
    // clears.
    engine->scenes().load(0);
    frames(2);
    EXPECT_TRUE(on_screen(AdvertAnchor::TopLeft));
}

TEST_F(CorvelAdsManagerTest, HidingBeforeALoadDoesNothingEvenUninitialised) {
    device.set_reachability_override(Reachability::NotReachable);
    launch_empty();
    // The network is back before the hide calls, so a hide that initialised the adverts on the way
    // would show up in the flags below. Offline, that mistake would go unnoticed.
    device.set_reachability_override(Reachability::LocalNetwork);
    facade().HideSmallAdmobBanner();
    facade().HideLargeAdmobBanner();
    EXPECT_FALSE(facade().isAdsInitialized);
    EXPECT_FALSE(AdvertSdk::instance().initialized());
    EXPECT_EQ(facade().smallBannerView, nullptr);
    EXPECT_FALSE(facade().bannerOnce);
}

TEST_F(CorvelAdsManagerTest, StartedOfflineFirstOnlineCallOnlyInitialises) {
    device.set_reachability_override(Reachability::NotReachable);
    launch_empty();
    EXPECT_FALSE(facade().ShowInterstitial());
    EXPECT_FALSE(facade().isInternetAvailable);
    EXPECT_FALSE(AdvertSdk::instance().initialized());

    device.set_reachability_override(Reachability::Carrier);
    // The first online call does no more than initialise and request, so it still returns false.
    // The advert needs kLoadFrames frames before the same call can show it.
    EXPECT_FALSE(facade().ShowInterstitial());
    EXPECT_TRUE(facade().isAdsInitialized);
    EXPECT_FALSE(engine->adverts().interstitial_shown());
    frames(kLoadFrames);
    EXPECT_TRUE(facade().ShowInterstitial());
    EXPECT_EQ(AdvertSdk::instance().interstitials_shown(), 1);
    // That later path does not start the analytics service: it stays off for the run.
    EXPECT_FALSE(AnalyticsService::instance().dependency_check_requested());
}

// An interstitial is good for one showing. Showing it puts a newly requested one in its place at
// once, so the next call returns false until another kLoadFrames frames have passed. Three of the
// five calls are therefore refused or pending only by timing, and the count ends at two.
TEST_F(CorvelAdsManagerTest, AShownInterstitialIsRenewedAtOnce) {
    launch_empty();
    EXPECT_FALSE(facade().ShowInterstitial());  // still loading
    frames(kLoadFrames);
    const auto first = facade().interstitial;
    EXPECT_TRUE(facade().ShowInterstitial());
    EXPECT_TRUE(engine->adverts().interstitial_shown());
    ASSERT_NE(facade().interstitial, nullptr);
    EXPECT_NE(facade().interstitial, first);
    EXPECT_FALSE(facade().interstitial->is_loaded());
    EXPECT_FALSE(facade().ShowInterstitial());
    frames(kLoadFrames);
    EXPECT_TRUE(facade().ShowInterstitial());
    EXPECT_EQ(AdvertSdk::instance().interstitials_shown(), 2);
}

TEST_F(CorvelAdsManagerTest, WithoutFillNothingLoadsAndNothingShows) {
    AdvertSdk::instance().configure({.fill = false, .load_frames = kLoadFrames});
    launch_empty();
    // Four times the normal loading time, so that an empty screen means no advert came and not
    // that it is late.
    frames(kLoadFrames * 4);
    facade().ShowSmallAdmobBanner();
    EXPECT_FALSE(facade().ShowInterstitial());
    EXPECT_FALSE(facade().bannerOnce);
    EXPECT_TRUE(engine->adverts().banners().empty());
    // Proves that requests were really made and went unfilled; how many is left open.
    EXPECT_GE(AdvertSdk::instance().unfilled_loads(), 1);
}

// Covers two kinds of breakdown. An SDK that fails from the start leaves isAdsInitialized false
// and no interstitial, and no call throws or logs an exception. An SDK that fails after loading
// leaves the flags true, although show and hide no longer have an effect.
TEST_F(CorvelAdsManagerTest, SdkErrorsAreSwallowedAndTheFlagsKept) {
    AdvertSdk::instance().configure({.failing = true, .load_frames = kLoadFrames});
    launch_empty();
    frames(kLoadFrames);
    EXPECT_FALSE(facade().isAdsInitialized);
    facade().ShowSmallAdmobBanner();
    facade().HideSmallAdmobBanner();
    facade().RequestInterstitial();
    EXPECT_FALSE(facade().ShowInterstitial());
    EXPECT_FALSE(facade().isAdsInitialized);
    EXPECT_EQ(facade().interstitial, nullptr);
    for (const std::string& line : memory->lines())
        EXPECT_EQ(line.find("Exception"), std::string::npos) << line;

    // Loaded adverts whose SDK breaks down later: show and hide fail quietly, flags stay.
    AdvertSdk::instance().configure({.load_frames = kLoadFrames});
    facade().ShowSmallAdmobBanner();  // initialises
    frames(kLoadFrames);
    // Comes after the load on purpose: the flags are already set, so the checks below show that a
    // failing call does not take them back.
    AdvertSdk::instance().configure({.failing = true});
    facade().ShowSmallAdmobBanner();
    facade().HideSmallAdmobBanner();
    EXPECT_FALSE(facade().ShowInterstitial());
    EXPECT_TRUE(facade().isAdsInitialized);
    EXPECT_TRUE(facade().bannerOnce);
    EXPECT_TRUE(engine->adverts().banners().empty());
}

// The interstitial wish decides the path: when it is set the video is not used, even if no
// interstitial is loaded and a video is ready. The callback runs once whether an advert was shown,
// was missing or failed, so a caller may continue its work from there.
TEST_F(CorvelAdsManagerTest, VideoOrInterstitialCallsBackOnceInEveryBranch) {
    struct Case {
        const char* what;
        bool show_video, show_interstitial;
        bool adverts_fill, adverts_fail, videos_fail;
        int interstitials, videos;
    };
    const std::vector<Case> cases = {
        {"nothing wanted, a video ready", false, false, true, false, false, 0, 0},
        {"a video wanted and ready", true, false, true, false, false, 0, 1},
        {"the interstitial, never the video", true, true, true, false, false, 1, 0},
        {"no interstitial loaded: no video instead", true, true, false, false, false, 0, 0},
        {"interstitial path, SDK out of order", false, true, true, true, false, 0, 0},
        {"video path, network out of order", true, false, true, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the counters and options left by the row before, so the numbers in the table are
        // per row and not running totals.
        configure_back_ends();
        AdvertSdk::instance().configure({.fill = c.adverts_fill, .load_frames = kLoadFrames});
        launch_empty();
        frames(kLoadFrames);
        // A video must be ready here, or the rows that expect none would pass for the wrong
        // reason.
        ASSERT_TRUE(VideoAdNetwork::instance().is_ready());
        // Failures are switched on only after launch and loading, so they hit the show call and
        // not the initialisation. The fill option is repeated because each call passes a complete
        // set of options.
        AdvertSdk::instance().configure({.fill = c.adverts_fill, .failing = c.adverts_fail});
        VideoAdNetwork::instance().configure({.failing = c.videos_fail});

        int calls = 0;
        facade().ShowVideoOrInterstitial(c.show_video, c.show_interstitial, [&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(AdvertSdk::instance().interstitials_shown(), c.interstitials);
        EXPECT_EQ(VideoAdNetwork::instance().videos_shown(), c.videos);
        // An empty callback must be accepted too. This runs after the counters are checked because
        // it may show a further advert.
        EXPECT_NO_THROW(
            facade().ShowVideoOrInterstitial(c.show_video, c.show_interstitial, nullptr));
    }
}

TEST_F(CorvelAdsManagerTest, AdsScriptForwardsToTheFacadeOrDoesNothing) {
    const std::string scene =
        R"({"objects": [{"name": "Buttons", "components": [{"type": "AdsScript"}]}]})";
    // Empty settings mean no facade, so each of the five button calls has nothing to forward to
    // and must return without logging.
    launch({{"S", scene}}, nlohmann::json::object());
    AdsScript& buttons = *engine->find_path("Buttons")->get_component<AdsScript>();
    frames(1);
    const std::size_t mark = memory->size();
    buttons.ShowSmallBanner();
    buttons.HideSmallBanner();
    buttons.ShowMediumBanner();
    buttons.HideMediumBanner();
    buttons.ShowInterstitial();
    EXPECT_EQ(lines_since(mark), std::vector<std::string>{});

    launch({{"S", scene}});
    // Looked up again because the second launch builds new scene objects; the earlier reference
    // belongs to the previous launch and must not be used from here on.
    AdsScript& with_facade = *engine->find_path("Buttons")->get_component<AdsScript>();
    // One frame more than the loading time, since the first frame starts the facade and so begins
    // the requests.
    frames(kLoadFrames + 1);
    with_facade.ShowMediumBanner();
    EXPECT_TRUE(on_screen(AdvertAnchor::TopLeft));
    with_facade.HideMediumBanner();
    with_facade.ShowSmallBanner();
    EXPECT_TRUE(on_screen(AdvertAnchor::Bottom));
    EXPECT_FALSE(on_screen(AdvertAnchor::TopLeft));
    with_facade.HideSmallBanner();
    EXPECT_TRUE(engine->adverts().banners().empty());
    with_facade.ShowInterstitial();
    EXPECT_EQ(AdvertSdk::instance().interstitials_shown(), 1);
    EXPECT_EQ(VideoAdNetwork::instance().videos_shown(), 0);
}

// All steps share one launch, so each row also checks that its moment puts away what the row
// before had shown. The interstitials column is a running total: opening the exit dialog raises it
// from 1 to 2, while closing it leaves it at 2. Reordering or inserting a row changes the totals
// of the rows after it.
TEST_F(CorvelAdsManagerTest, AdvertMomentsFollowTheCallerTable) {
    struct Step {
        AdvertMoment moment;
        bool bottom, top, large;
        int interstitials;  // shown so far
    };
    const std::vector<Step> steps = {
        {AdvertMoment::MainMenuStarted, true, false, false, 1},
        {AdvertMoment::ExitDialogOpened, false, false, true, 2},
        {AdvertMoment::ExitDialogClosed, false, false, false, 2},
        {AdvertMoment::WeaponShopStarted, true, false, false, 3},
        {AdvertMoment::LevelChosen, false, false, true, 3},
        {AdvertMoment::IntroEnded, false, false, true, 3},
        {AdvertMoment::PlayStarted, false, true, false, 3},
        {AdvertMoment::DialogOpened, false, false, true, 4},
        {AdvertMoment::PlayResumed, false, true, false, 4},
        {AdvertMoment::LevelSelectionStarted, true, false, false, 5},
    };
    launch_empty();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        frames(kLoadFrames);  // the renewed interstitial loads
        show_adverts_for(steps[i].moment);
        // The small banners show and hide together as far as the table goes: "top" is play's.
        EXPECT_EQ(on_screen(AdvertAnchor::Bottom), steps[i].bottom);
        EXPECT_EQ(on_screen(AdvertAnchor::Top), steps[i].top);
        EXPECT_EQ(on_screen(AdvertAnchor::TopLeft), steps[i].large);
        EXPECT_EQ(AdvertSdk::instance().interstitials_shown(), steps[i].interstitials);
    }
}

TEST_F(CorvelAdsManagerTest, AdvertMomentsWithoutAFacadeRaiseAnEngineError) {
    launch_empty(nlohmann::json::object());
    // Unlike the AdsScript buttons, this call throws when there is no facade, so its callers have
    // to handle the error.
    EXPECT_THROW(show_adverts_for(AdvertMoment::MainMenuStarted), EngineError);
}

TEST_F(CorvelAdsManagerTest, AdsLoadingGoesToSceneOneAfterFiveGameSeconds) {
    const std::string hop =
        R"({"objects": [{"name": "Hop", "components": [{"type": "Ads_Loading"}]}]})";
    launch({{"Splash", hop}, {"Menu", R"({"objects": []})"}});
    engine->clock().set_time_scale(0.0f);
    // Enough real time for the wait to run out twice, so staying on the splash scene shows that
    // the wait follows game time.
    frames(600);  // ten seconds of real time with game time frozen
    EXPECT_EQ(engine->scenes().active_name(), "Splash");

    engine->clock().set_time_scale(1.0f);
    const double started = engine->clock().time();
    // The ten-second limit ends the loop if the scene never changes, so a failure shows in the
    // check below instead of hanging the test.
    while (engine->scenes().active_name() == "Splash" && engine->clock().time() < started + 10)
        frames(1);
    EXPECT_EQ(engine->scenes().active_name(), "Menu");
    // Due at 5 s; the load takes effect at the start of the following frame.
    EXPECT_NEAR(engine->clock().time() - started, 5.0, 2.5 * kFrame);
}

}  // namespace
}  // namespace vandor::testing
