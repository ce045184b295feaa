#pragma once

#include <optional>
#include <string>

namespace vandor {

// A short line of text over the game for a few seconds of real time; the window front draws it
// low in the middle of the screen, and headless runs can read it. A new notice replaces the last.
class ScreenNotice {
  public:
    void post(std::string text, double real_time, double seconds);
    // The text to show at `real_time`: nothing before a post and once its seconds have passed.
    std::optional<std::string> at(double real_time) const;
    void clear();

  private:
    std::string text_;
    double posted_ = 0.0;
    double seconds_ = 0.0;
};

}  // namespace vandor
