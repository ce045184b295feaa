#pragma once

#include <string>

namespace vandor {

// Stand-in for the outside video-advert network: initialised with a game id (and a test flag),
// it has an advert ready some frames later and after each showing; the advert covers the screen
// (the advert overlay) until the player closes it. Refusals raise an AdvertSdkError. Process-wide;
// main thread only.
class VideoAdNetwork {
  public:
    // Test and play-script controls; they outlive application starts.
    struct Settings {
        bool fill = true;       // adverts become ready; without fill they never do
        bool failing = false;   // every call is refused
        int ready_frames = 10;  // frames until an advert is ready
    };

    static VideoAdNetwork& instance();

    void configure(const Settings& settings) { settings_ = settings; }
    const Settings& settings() const { return settings_; }

    // Without a game id the network stays uninitialised (logged), as the real one does. A second
    // initialisation changes nothing.
    void initialize(const std::string& game_id, bool test_mode);
    bool initialized() const { return initialized_; }
    bool test_mode() const { return test_mode_; }
    bool is_ready() const;
    // Shows the default advert; refused unless one is ready.
    void show();
    // Videos shown since the process started (or the last clear_record).
    int videos_shown() const { return videos_shown_; }
    void clear_record() { videos_shown_ = 0; }

    // Called once a frame by the SDK's frame pump.
    void advance_frame();
    // Application start: not initialised. The settings stay.
    void reset();

  private:
    VideoAdNetwork() = default;
    void working() const;

    Settings settings_;
    bool initialized_ = false;
    bool test_mode_ = false;
    int frames_until_ready_ = 0;
    int videos_shown_ = 0;
};

}  // namespace vandor
