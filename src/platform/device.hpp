#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.hpp"
#include "platform/touch_screen.hpp"

namespace vandor {

enum class Reachability : int { NotReachable = 0, Carrier = 1, LocalNetwork = 2 };

// Facts about the machine the game runs on, each overridable so runs and tests are reproducible.
class Device {
  public:
    struct Date {
        int year;
        int month;
        int day;
        bool operator==(const Date&) const = default;
    };

    // `log` must outlive the device. Launching web addresses starts disabled.
    explicit Device(Log& log);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // The override when set, otherwise LocalNetwork when the machine has a default route and
    // NotReachable when it has none (a desktop has no carrier network).
    Reachability reachability() const;
    void set_reachability_override(std::optional<Reachability> reachability);
    // Reads the text of a kernel IPv4 route table (/proc/net/route) for a default route.
    static Reachability reachability_from_route_table(std::string_view table);

    // The override when set, otherwise today's date in local time.
    Date local_date() const;
    // 1 for 1 January up to 366 for 31 December of a leap year, of local_date().
    int day_of_year() const;
    void set_date_override(std::optional<Date> date);
    // Parses "YYYY-MM-DD" exactly, checking month and day ranges (29 February only in leap years).
    static std::optional<Date> parse_date(std::string_view yyyy_mm_dd);

    // Records the address and, when launching is enabled, hands it to xdg-open without a shell.
    // A failure to launch is logged, never thrown.
    void open_url(const std::string& address);
    void set_url_launching(bool enabled) { url_launching_ = enabled; }
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // A new application start forgets the quit request of the previous one.
    void clear_quit_request() { quit_requested_ = false; }

    // Restarts the one random source of the game from `seed`; without it the source is seeded
    // from the system at construction.
    void seed(uint64_t seed) { random_.seed(seed); }
    // A whole number in [min, max_exclusive); min when the range is empty.
    int random_range(int min, int max_exclusive);
    // A number in [min, max_inclusive]; min when the range is empty.
    float random_range(float min, float max_inclusive);

    // Number of pointers held down over the game view: the fingers on the touch screen, and the
    // mouse button as one more.
    int touch_count() const {
        return pointer_count_ + static_cast<int>(touch_screen_.fingers().size());
    }
    // The mouse button (or a play script's `touch`) held over the game view, or not.
    void set_touch_count(int count);
    TouchScreen& touch_screen() { return touch_screen_; }
    // Whether the platform has a touch screen: it says so, or a finger has touched.
    bool touch_screen_present() const { return touch_screen_reported_ || touch_screen_.touched(); }
    void set_touch_screen_reported(bool reported) { touch_screen_reported_ = reported; }
    const TouchScreen& touch_screen() const { return touch_screen_; }

    // The game view's width over its height: 16:9 until the window reports its own each frame,
    // so that what the HUD places over the world lines up in any window.
    float screen_aspect() const { return screen_aspect_; }
    void set_screen_aspect(float aspect) {
        if (aspect > 0.0f) screen_aspect_ = aspect;
    }
    // The game view in pixels and the display's dots per inch (0 while unknown), as the window
    // reports them each frame; headless runs see a 1280x720 view of unknown density.
    Vec2 screen_pixels() const { return screen_pixels_; }
    float screen_dpi() const { return screen_dpi_; }
    void set_screen(Vec2 pixels, float dpi) {
        if (pixels.x > 0.0f && pixels.y > 0.0f) screen_pixels_ = pixels;
        screen_dpi_ = dpi > 0.0f ? dpi : 0.0f;
    }

    // Graphics quality as an index into quality_names(); starts at the highest level.
    int quality_level() const { return quality_level_; }
    // Clamps `level` to the available levels.
    void set_quality_level(int level);
    const std::vector<std::string>& quality_names() const { return quality_names_; }

  private:
    // Collects finished xdg-open processes so none is left as a zombie, logging failed ones.
    void reap_launched();

    Log& log_;
    std::optional<Reachability> reachability_override_;
    std::optional<Date> date_override_;
    bool url_launching_ = false;
    std::vector<std::string> opened_urls_;
    std::vector<std::pair<pid_t, std::string>> launched_;
    bool quit_requested_ = false;
    std::mt19937_64 random_;
    int pointer_count_ = 0;
    TouchScreen touch_screen_;
    bool touch_screen_reported_ = false;
    float screen_aspect_ = 16.0f / 9.0f;
    Vec2 screen_pixels_{1280.0f, 720.0f};
    float screen_dpi_ = 0.0f;
    std::vector<std::string> quality_names_{"Low", "Medium", "High"};
    int quality_level_;
};

}  // namespace vandor
