#include "services/services_types.hpp"

#include "platform/engine.hpp"
#include "services/ads_loading.hpp"
#include "services/ads_script.hpp"
#include "services/backends/advert_sdk_frames.hpp"
#include "services/corvel_ads_manager.hpp"
#include "services/custom_analytics.hpp"
#include "services/fire_base_custom_analytics.hpp"
#include "services/services_start.hpp"

namespace vandor {

void register_services_types() {
    register_fire_base_custom_analytics();
    register_custom_analytics();
    register_corvel_ads_manager();
    register_ads_script();
    register_ads_loading();
    register_advert_sdk_frames();
    // Launch hooks are not idempotent like registrations: this one is added once per process.
    static const bool hooked = (Engine::add_launch_hook(start_services), true);
    (void)hooked;
}

}  // namespace vandor
