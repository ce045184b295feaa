/*
 * Starts a coroutine that suspends for the wait and then asks for the next scene, so start()
 * itself does not block.
 */
#include "services/ads_loading.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void Ads_Loading::start() {
    start_routine(load_after_wait());
}

Routine Ads_Loading::load_after_wait() {
    co_await wait_seconds(kWaitSeconds);
    engine().scenes().load(kSceneIndex);
}

void register_ads_loading() {
    TypeRegistry::global().component<Ads_Loading>("Ads_Loading");
}

}  // namespace vandor
