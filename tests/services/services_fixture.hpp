#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "../platform/engine_fixture.hpp"
#include "services/backends/advert_sdk.hpp"
#include "services/backends/analytics_service.hpp"
#include "services/backends/engine_analytics.hpp"
#include "services/backends/event_log.hpp"
#include "services/backends/video_ad_network.hpp"
#include "services/corvel_ads_manager.hpp"
#include "services/services_types.hpp"

namespace vandor::testing {

// Build settings of a build with adverts: the launch creates the advert facade.
inline nlohmann::json advert_settings() {
    return {{"ads_app_id", "app"},
            {"ads_banner_unit", "banner"},
            {"ads_interstitial_unit", "interstitial"},
            {"video_ads_game_id", "video"}};
}

// An online engine with the services registered and their stand-in back ends at their defaults,
// adverts loading kLoadFrames frames after they are requested.
class ServicesTest : public EngineTest {
  protected:
    static constexpr int kLoadFrames = 3;

    ServicesTest() {
        register_services_types();
        device.set_reachability_override(Reachability::LocalNetwork);
        configure_back_ends();
    }
    ~ServicesTest() override {
        engine.reset();
        configure_back_ends();
    }

    static void configure_back_ends() {
        AnalyticsService::instance().configure({});
        AnalyticsService::instance().reset();
        EngineAnalytics::instance().configure({});
        AdvertSdk::instance().configure({.load_frames = kLoadFrames});
        AdvertSdk::instance().reset();
        AdvertSdk::instance().clear_record();
        VideoAdNetwork::instance().configure({.ready_frames = kLoadFrames});
        VideoAdNetwork::instance().reset();
        VideoAdNetwork::instance().clear_record();
        EventLog::global().clear();
    }

    // Opens these scenes (name, JSON text) with these build settings and launches the first.
    void launch(const std::vector<std::pair<std::string, std::string>>& scenes,
                const nlohmann::json& settings = advert_settings()) {
        const auto dir = write_scenes(scenes);
        nlohmann::json build;
        std::ifstream(dir / "build.json") >> build;
        build["settings"] = settings;
        std::ofstream(dir / "build.json") << build.dump();
        std::vector<std::string> errors;
        engine->scenes().open(dir, errors);
        ASSERT_EQ(errors, std::vector<std::string>{});
        ASSERT_TRUE(engine->launch(0));
    }
    // One empty scene with these settings; the first frame starts the facade.
    void launch_empty(const nlohmann::json& settings = advert_settings()) {
        launch({{"Empty", R"({"objects": []})"}}, settings);
        frames(1);
    }

    CorvelAdsManager& facade() { return *CorvelAdsManager::Instance; }
    // Whether a banner with that anchor is on screen.
    bool on_screen(AdvertAnchor anchor) const {
        for (const auto& [id, banner] : engine->adverts().banners())
            if (banner.anchor == anchor) return true;
        return false;
    }
    // Names of the accepted events of one back end, in order.
    static std::vector<std::string> events(AnalyticsBackend backend) {
        std::vector<std::string> names;
        for (const AcceptedEvent& e : EventLog::global().events())
            if (e.backend == backend) names.push_back(e.name);
        return names;
    }
    // The log lines written since the log had `size` lines.
    std::vector<std::string> lines_since(std::size_t size) const {
        return memory->lines_since(size);
    }
};

}  // namespace vandor::testing
