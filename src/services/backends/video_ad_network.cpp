/*
 * A countdown in frames decides when a video is ready: initialize starts it, advance_frame runs it
 * down and show starts it again. The failing setting makes initialize, is_ready and show throw.
 */
#include "services/backends/video_ad_network.hpp"

#include "platform/engine.hpp"
#include "services/backends/advert_sdk.hpp"

namespace vandor {

VideoAdNetwork& VideoAdNetwork::instance() {
    static VideoAdNetwork network;
    return network;
}

void VideoAdNetwork::working() const {
    if (settings_.failing) throw AdvertSdkError("the video-advert network is out of order");
}

void VideoAdNetwork::initialize(const std::string& game_id, bool test_mode) {
    working();
    if (initialized_) return;
    if (game_id.empty()) {
        log_line("Video adverts: cannot start without a game id; no video adverts");
        return;
    }
    initialized_ = true;
    test_mode_ = test_mode;
    // With ready_frames at 10, the tenth advance_frame brings the count to 0 and is_ready turns
    // true.
    frames_until_ready_ = settings_.ready_frames;
}

bool VideoAdNetwork::is_ready() const {
    working();
    return initialized_ && settings_.fill && frames_until_ready_ <= 0;
}

void VideoAdNetwork::show() {
    // is_ready itself throws while the network is told to fail, so this line covers both refusals.
    if (!is_ready()) throw AdvertSdkError("no video advert is ready");
    Engine::current().adverts().show_interstitial(test_mode_ ? "Test video advert" : "Video advert",
                                                  {});
    ++videos_shown_;
    frames_until_ready_ = settings_.ready_frames;
}

void VideoAdNetwork::advance_frame() {
    // Without fill the count stands still, and it goes on from the same value when fill returns.
    if (initialized_ && settings_.fill && frames_until_ready_ > 0) --frames_until_ready_;
}

void VideoAdNetwork::reset() {
    initialized_ = false;
    test_mode_ = false;
    frames_until_ready_ = 0;
}

}  // namespace vandor
