/*
 * Acts as an advert SDK in memory: loads finish after a number of frames, and adverts are drawn on
 * the engine's overlay. The order is initialize, create, load, then advance_frame until the load
 * is due; creating works earlier, but a load before initialize throws. The `failing` setting makes
 * the banner and interstitial calls throw through working(). Pending loads hold weak pointers, so
 * they do not keep a dropped advert alive.
 */
#include "services/backends/advert_sdk.hpp"

#include <utility>

#include "platform/engine.hpp"

namespace vandor {

namespace {

constexpr const char* kAdvertLabel = "Advert";

}  // namespace

Vec2 banner_dimensions(BannerSize size) {
    return size == BannerSize::Standard ? Vec2(320.0f, 50.0f) : Vec2(300.0f, 250.0f);
}

BannerView::BannerView(AdvertSdk& sdk, std::string screen_id, BannerSize size, AdvertAnchor anchor)
    : sdk_(sdk), screen_id_(std::move(screen_id)), size_(size), anchor_(anchor) {}

void BannerView::usable() const {
    // Comes first, so a failing SDK is reported even for a banner that was destroyed.
    sdk_.working();
    if (destroyed_) throw AdvertSdkError("the banner was destroyed");
}

void BannerView::on_loaded(LoadedHandler handler) {
    usable();
    on_loaded_ = std::move(handler);
}

void BannerView::load(const AdRequest&) {
    usable();
    sdk_.start_load(
        [weak = weak_from_this()] {
            if (const auto banner = weak.lock()) banner->complete_load();
        },
        "banner");
}

void BannerView::complete_load() {
    // The banner may have been destroyed while its load was pending; it must not come back on
    // screen or call its handler then.
    if (destroyed_) return;
    loaded_ = true;
    // The overlay is brought up to date before the handler runs, so a handler that hides or
    // destroys the banner has the last word.
    update_screen();
    if (on_loaded_) on_loaded_(*this, AdvertEventArgs{});
}

void BannerView::show() {
    usable();
    // May come before the load has finished: the wish is kept, and complete_load updates the
    // screen again.
    visible_ = true;
    update_screen();
}

void BannerView::hide() {
    usable();
    visible_ = false;
    update_screen();
}

void BannerView::destroy() {
    sdk_.working();
    // Destroying twice is allowed, unlike the other calls, which throw on a destroyed banner.
    if (destroyed_) return;
    destroyed_ = true;
    update_screen();
}

// Must follow each change of loaded_, visible_ or destroyed_, since the overlay keeps its own
// entry under screen_id_.
void BannerView::update_screen() const {
    AdvertOverlay& overlay = sdk_.overlay();
    if (on_screen())
        overlay.show_banner(screen_id_,
                            AdvertBanner{banner_dimensions(size_), anchor_, kAdvertLabel});
    else
        overlay.hide_banner(screen_id_);
}

void InterstitialAd::load(const AdRequest&) {
    sdk_.working();
    sdk_.start_load(
        [weak = weak_from_this()] {
            if (const auto ad = weak.lock()) ad->loaded_ = true;
        },
        "interstitial");
}

bool InterstitialAd::is_loaded() const {
    sdk_.working();
    return loaded_;
}

void InterstitialAd::show() {
    sdk_.working();
    if (!loaded_) throw AdvertSdkError("the interstitial has not loaded");
    // One load is good for one showing; the next show() throws until another load has completed.
    loaded_ = false;
    sdk_.overlay().show_interstitial(kAdvertLabel, {});
    ++sdk_.interstitials_shown_;
}

AdvertSdk& AdvertSdk::instance() {
    static AdvertSdk sdk;
    return sdk;
}

void AdvertSdk::working() const {
    if (settings_.failing) throw AdvertSdkError("the advert SDK is out of order");
}

void AdvertSdk::initialize(const std::string& app_id) {
    working();
    if (app_id.empty()) {
        log_line("Advert SDK: cannot start without an application id; no adverts");
        throw AdvertSdkError("the advert SDK needs an application id");
    }
    initialized_ = true;
}

std::shared_ptr<BannerView> AdvertSdk::create_banner(const std::string& unit_id, BannerSize size,
                                                     AdvertAnchor anchor) {
    working();
    if (unit_id.empty()) throw AdvertSdkError("a banner needs a unit id");
    // The banner must be owned by a shared_ptr, because load() relies on weak_from_this(). The
    // running number gives each banner its own overlay entry.
    return std::shared_ptr<BannerView>(
        new BannerView(*this, "banner-" + std::to_string(next_banner_++), size, anchor));
}

std::shared_ptr<InterstitialAd> AdvertSdk::create_interstitial(const std::string& unit_id) {
    working();
    if (unit_id.empty()) throw AdvertSdkError("an interstitial needs a unit id");
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(*this));
}

void AdvertSdk::start_load(std::function<void()> complete, const char* what) {
    if (!initialized_) throw AdvertSdkError("the advert SDK is not initialised");
    // An unfilled load is counted and logged but never queued, so the advert stays unloaded and no
    // handler is called.
    if (!settings_.fill) {
        ++unfilled_loads_;
        log_line(std::string("Advert SDK: no advert to fill the ") + what);
        return;
    }
    // The delay is fixed at this point; a later change of load_frames does not affect loads
    // already queued.
    pending_.push_back({settings_.load_frames, std::move(complete)});
}

void AdvertSdk::advance_frame() {
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A delay of 3 goes to 2, 1 and 0, so the load is due on the third call. Delays of 0 and 1
        // are both due on the next call.
        if (--it->frames_left > 0) {
            ++it;
            continue;
        }
        due.push_back(std::move(it->complete));
        it = pending_.erase(it);
    }
    // After the sweep: a load handler may start new loads.
    for (const auto& complete : due) {
        // Each handler is guarded on its own, so one that throws does not keep the others from
        // running.
        try {
            complete();
        } catch (const std::exception& e) {
            log_line(std::string("Advert SDK: a load handler failed: ") + e.what());
        } catch (...) {
            log_line("Advert SDK: a load handler failed");
        }
    }
}

AdvertOverlay& AdvertSdk::overlay() const {
    // Asks for the current engine at each use instead of keeping a reference to one.
    return Engine::current().adverts();
}

void AdvertSdk::reset() {
    // Queued loads are dropped without completing, and initialize is needed again before the next
    // load. The settings, the counters and the banner numbering stay as they are.
    initialized_ = false;
    pending_.clear();
}

}  // namespace vandor
