/*
 * Holds one timed text and checks its expiry on reading: posted at 10 for 3 seconds, it shows
 * until just before 13.
 */
#include "platform/screen_notice.hpp"

namespace vandor {

void ScreenNotice::post(std::string text, double real_time, double seconds) {
    text_ = std::move(text);
    posted_ = real_time;
    seconds_ = seconds;
}

std::optional<std::string> ScreenNotice::at(double real_time) const {
    if (text_.empty() || real_time - posted_ >= seconds_) return std::nullopt;
    return text_;
}

void ScreenNotice::clear() {
    *this = ScreenNotice{};
}

}  // namespace vandor
