#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_notice.hpp"

namespace vandor {

// Where a shared text goes on the desktop, which has no share sheet: to the clipboard, through
// the writer the window front installs, with a short notice that says where it went. Every share
// is recorded, so headless runs and tests can see what would have been shared.
class DesktopShare {
  public:
    static constexpr double kNoticeSeconds = 3.0;
    static constexpr const char* kCopiedNotice = "Copied to the clipboard - paste it to share";
    static constexpr const char* kNoClipboardNotice = "Could not reach the clipboard";

    // Writes the text to the clipboard; false when the clipboard refused it.
    using ClipboardWriter = std::function<bool(const std::string&)>;

    // The share of `text` at `real_time` (seconds of the engine's real time).
    void share_text(const std::string& text, double real_time);
    const std::vector<std::string>& shared_texts() const { return shared_; }
    // The notice to show at `real_time`; empty before any share and kNoticeSeconds after one.
    std::optional<std::string> notice_at(double real_time) const;

    // Installed by the window front; without one (headless) nothing reaches a clipboard.
    void set_clipboard_writer(ClipboardWriter writer) { writer_ = std::move(writer); }
    // Drops the record and the notice (tests).
    void forget();

  private:
    ClipboardWriter writer_;
    std::vector<std::string> shared_;
    ScreenNotice notice_;
};

// The desktop share of this process.
DesktopShare& desktop_share();

}  // namespace vandor
