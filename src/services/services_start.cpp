/*
 * Resets the shared back ends first and only then creates the advert objects in the given engine,
 * so that these begin with back ends in their starting state.
 */
#include "services/services_start.hpp"

#include "platform/engine.hpp"
#include "services/backends/advert_sdk.hpp"
#include "services/backends/advert_sdk_frames.hpp"
#include "services/backends/analytics_service.hpp"
#include "services/backends/event_log.hpp"
#include "services/backends/video_ad_network.hpp"
#include "services/corvel_ads_manager.hpp"

namespace vandor {

void start_services(Engine& engine) {
    AnalyticsService::instance().reset();
    AdvertSdk::instance().reset();
    VideoAdNetwork::instance().reset();
    // The presence of the key decides, not its value; the three resets above have happened in
    // either case.
    if (!engine.scenes().build().settings.contains("ads_app_id")) return;
    // The pump first: it updates before the facade, like the SDK reporting before the game runs.
    GameObject& sdk = engine.create_object("AdvertSdk");
    sdk.set_survives_loads(true);
    sdk.add_component<AdvertSdkFrames>();
    engine.create_object("CorvelAdsManager").add_component<CorvelAdsManager>();
}

void set_event_log_file(const std::filesystem::path& file, Log& log) {
    EventLog::global().open_file(file, log);
}

}  // namespace vandor
