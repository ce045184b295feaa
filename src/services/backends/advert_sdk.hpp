#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/advert_overlay.hpp"
#include "platform/math.hpp"

namespace vandor {

// Raised by the advert SDK for a call it refuses (not initialised, destroyed, told to fail).
class AdvertSdkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The SDK's standard banner sizes.
enum class BannerSize { Standard, MediumRectangle };
// 320x50 for the standard banner, 300x250 for the medium rectangle, in canvas units.
Vec2 banner_dimensions(BannerSize size);

// An advert request; the stand-in takes no keywords, targeting or extras.
struct AdRequest {};
// The data of an SDK notification; the stand-in sends none.
struct AdvertEventArgs {};

class AdvertSdk;

// A banner of the advert SDK. Like the real thing it shows itself when its load completes,
// unless it was hidden; it is on screen while it is loaded, visible and not destroyed.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    using LoadedHandler = std::function<void(BannerView& sender, const AdvertEventArgs& args)>;

    // Called (on the main thread, in a later frame) each time a load of this banner completes.
    void on_loaded(LoadedHandler handler);
    // Starts loading; without fill the load never completes.
    void load(const AdRequest& request);
    void show();
    void hide();
    // Takes the banner off the screen for good; every later call but destroy is refused.
    void destroy();

    bool on_screen() const { return loaded_ && visible_ && !destroyed_; }

  private:
    friend class AdvertSdk;
    BannerView(AdvertSdk& sdk, std::string screen_id, BannerSize size, AdvertAnchor anchor);
    void usable() const;
    void complete_load();
    void update_screen() const;

    AdvertSdk& sdk_;
    std::string screen_id_;  // the banner's entry in the advert overlay
    BannerSize size_;
    AdvertAnchor anchor_;
    LoadedHandler on_loaded_;
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
};

// An interstitial of the advert SDK: loaded once, shown once over everything until the player
// closes it.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
  public:
    // Starts loading; without fill the load never completes.
    void load(const AdRequest& request);
    bool is_loaded() const;
    // Refused unless loaded; showing uses the advert up.
    void show();

  private:
    friend class AdvertSdk;
    explicit InterstitialAd(AdvertSdk& sdk) : sdk_(sdk) {}

    AdvertSdk& sdk_;
    bool loaded_ = false;
};

// Stand-in for the outside advertising SDK. Loads complete some frames after they start (the
// SDK's frame pump calls advance_frame once a frame); what is shown goes to the running engine's
// advert overlay, which the window front draws. Process-wide like the real SDK; main thread only.
class AdvertSdk {
  public:
    // Test and play-script controls; they outlive application starts.
    struct Settings {
        bool fill = true;      // loads complete; without fill they never do
        bool failing = false;  // every call is refused with an AdvertSdkError
        int load_frames = 10;  // frames from the start of a load to its completion
    };

    static AdvertSdk& instance();

    void configure(const Settings& settings) { settings_ = settings; }
    const Settings& settings() const { return settings_; }

    // Refused without an application id.
    void initialize(const std::string& app_id);
    bool initialized() const { return initialized_; }
    // Refused without a unit id.
    std::shared_ptr<BannerView> create_banner(const std::string& unit_id, BannerSize size,
                                              AdvertAnchor anchor);
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id);

    // Completes the loads that are due and calls their handlers.
    void advance_frame();
    // Interstitials shown, and loads refused for want of fill, since the process started (or the
    // last clear_record).
    int interstitials_shown() const { return interstitials_shown_; }
    int unfilled_loads() const { return unfilled_loads_; }
    void clear_record() {
        interstitials_shown_ = 0;
        unfilled_loads_ = 0;
    }

    // Application start: not initialised, no load under way. The settings stay.
    void reset();

  private:
    friend class BannerView;
    friend class InterstitialAd;
    AdvertSdk() = default;

    // Throws while told to fail.
    void working() const;
    void start_load(std::function<void()> complete, const char* what);
    AdvertOverlay& overlay() const;

    struct PendingLoad {
        int frames_left;
        std::function<void()> complete;
    };

    Settings settings_;
    bool initialized_ = false;
    std::vector<PendingLoad> pending_;
    std::uint64_t next_banner_ = 1;
    int interstitials_shown_ = 0;
    int unfilled_loads_ = 0;
};

}  // namespace vandor
