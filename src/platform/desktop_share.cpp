#include "platform/desktop_share.hpp"

namespace vandor {

void DesktopShare::share_text(const std::string& text, double real_time) {
    shared_.push_back(text);
    const bool copied = writer_ && writer_(text);
    notice_ = copied ? kCopiedNotice : kNoClipboardNotice;
    notice_posted_ = real_time;
}

std::optional<std::string> DesktopShare::notice_at(double real_time) const {
    if (notice_.empty() || real_time - notice_posted_ >= kNoticeSeconds) return std::nullopt;
    return notice_;
}

void DesktopShare::forget() {
    shared_.clear();
    notice_.clear();
    notice_posted_ = 0.0;
}

DesktopShare& desktop_share() {
    static DesktopShare share;
    return share;
}

}  // namespace vandor
