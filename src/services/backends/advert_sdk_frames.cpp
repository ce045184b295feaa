/*
 * Each component update moves the advert SDK on by one frame and then the video network, and
 * registration enters the component in the global type registry.
 */
#include "services/backends/advert_sdk_frames.hpp"

#include "platform/reflection_builder.hpp"
#include "services/backends/advert_sdk.hpp"
#include "services/backends/video_ad_network.hpp"

namespace vandor {

void AdvertSdkFrames::update() {
    AdvertSdk::instance().advance_frame();
    VideoAdNetwork::instance().advance_frame();
}

void register_advert_sdk_frames() {
    TypeRegistry::global().component<AdvertSdkFrames>("AdvertSdkFrames");
}

}  // namespace vandor
