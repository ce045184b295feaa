/*
 * Tries to copy each shared text to the clipboard, records it either way, and posts a timed notice
 * of the outcome.
 */
#include "platform/desktop_share.hpp"

namespace vandor {

void DesktopShare::share_text(const std::string& text, double real_time) {
    shared_.push_back(text);
    // Calling an empty std::function would throw, hence the test first.
    const bool copied = writer_ && writer_(text);
    notice_.post(copied ? kCopiedNotice : kNoClipboardNotice, real_time, kNoticeSeconds);
}

std::optional<std::string> DesktopShare::notice_at(double real_time) const {
    return notice_.at(real_time);
}

void DesktopShare::forget() {
    shared_.clear();
    notice_.clear();
}

DesktopShare& desktop_share() {
    static DesktopShare share;
    return share;
}

}  // namespace vandor
