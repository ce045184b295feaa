/*
 * Keeps the list of shown banners and at most one interstitial, and works out where they sit in
 * the window. Showing and closing only change this state; the rectangles are computed from the
 * canvas frame passed in, first in canvas units and then converted to the window.
 */
#include "platform/advert_overlay.hpp"

#include <algorithm>

namespace vandor {

void AdvertOverlay::show_banner(const std::string& id, AdvertBanner banner) {
    const auto it = std::find_if(banners_.begin(), banners_.end(),
                                 [&](const auto& shown) { return shown.first == id; });
    // A replaced banner keeps its place in the list: after a, b and a again, a still draws below
    // b.
    if (it != banners_.end())
        it->second = std::move(banner);
    else
        banners_.emplace_back(id, std::move(banner));
}

void AdvertOverlay::hide_banner(std::string_view id) {
    std::erase_if(banners_, [&](const auto& shown) { return shown.first == id; });
}

void AdvertOverlay::show_interstitial(std::string label, std::function<void()> on_close) {
    interstitial_shown_ = true;
    interstitial_label_ = std::move(label);
    on_close_ = std::move(on_close);
}

void AdvertOverlay::close_interstitial() {
    if (!interstitial_shown_) return;
    // Lowered before the callback runs, or it would hide an interstitial shown by that callback.
    interstitial_shown_ = false;
    // Taken out first: the callback may show the next interstitial.
    auto on_close = std::exchange(on_close_, nullptr);
    if (on_close) on_close();
}

// Canvas y grows upward. On an 800x600 canvas a 320x50 banner starts at (240, 0) for Bottom and
// (240, 550) for Top.
UiRect AdvertOverlay::banner_rect(const AdvertBanner& banner, const CanvasFrame& frame) {
    const Vec2 canvas = frame.size_in_units();
    Vec2 min;
    switch (banner.anchor) {
        case AdvertAnchor::Bottom:
            min = Vec2((canvas.x - banner.size.x) * 0.5f, 0.0f);
            break;
        case AdvertAnchor::Top:
            min = Vec2((canvas.x - banner.size.x) * 0.5f, canvas.y - banner.size.y);
            break;
        case AdvertAnchor::TopLeft:
            min = Vec2(0.0f, canvas.y - banner.size.y);
            break;
    }
    return frame.to_window(min, min + banner.size);
}

// On an 800x600 canvas the square runs from (728, 528) to (784, 584).
UiRect AdvertOverlay::interstitial_close_rect(const CanvasFrame& frame) {
    constexpr float kSize = 56.0f, kMargin = 16.0f;
    const Vec2 canvas = frame.size_in_units();
    const Vec2 max(canvas.x - kMargin, canvas.y - kMargin);
    return frame.to_window(max - Vec2(kSize), max);
}

}  // namespace vandor
