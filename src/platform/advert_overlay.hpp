#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

// Where a banner sits on the screen.
enum class AdvertAnchor { Bottom, Top, TopLeft };

// A banner as the stand-in advert SDK shows it: a size in canvas units (320x50 standard banner,
// 300x250 medium rectangle), an anchor and the label the placeholder shows.
struct AdvertBanner {
    Vec2 size{320.0f, 50.0f};
    AdvertAnchor anchor = AdvertAnchor::Bottom;
    std::string label;
};

// What the advert SDK currently shows over the game. The SDK writes it; the window front draws it
// above the UI and passes the player's close click back. Headless runs keep it without drawing.
class AdvertOverlay {
  public:
    // Shows the banner under `id`, replacing one shown under the same id.
    void show_banner(const std::string& id, AdvertBanner banner);
    void hide_banner(std::string_view id);
    // Shown banners in the order they were first shown (later ones draw on top).
    const std::vector<std::pair<std::string, AdvertBanner>>& banners() const { return banners_; }

    // A full-screen advert over everything, taking every click until the player closes it.
    // `on_close` runs once when it closes. Showing another one replaces it without closing it.
    void show_interstitial(std::string label, std::function<void()> on_close);
    bool interstitial_shown() const { return interstitial_shown_; }
    const std::string& interstitial_label() const { return interstitial_label_; }
    // Closes the interstitial as the player's close control does; nothing when none shows.
    void close_interstitial();

    // Placement in the window for a canvas frame.
    static UiRect banner_rect(const AdvertBanner& banner, const CanvasFrame& frame);
    static UiRect interstitial_close_rect(const CanvasFrame& frame);

  private:
    std::vector<std::pair<std::string, AdvertBanner>> banners_;
    bool interstitial_shown_ = false;
    std::string interstitial_label_;
    std::function<void()> on_close_;
};

}  // namespace vandor
